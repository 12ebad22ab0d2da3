// Everything about a slide's look that does not depend on geometry, resolved once per
// render and read by every measuring and drawing step.
#pragma once

#include "look/custom_text_colors.h"
#include "render/blocks/code_contrast.h"
#include "render/slide/footnotes.h"
#include "render/slide/options.h"
#include "render/text/style.h"
#include "render/text/text_pictures.h"

#include <QColor>
#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace lumora {

class Deck;
class Slide;

struct NativeSlideAppearance {
    QColor background = QColor::fromRgb(8, 12, 11);
    QColor foreground = QColor::fromRgb(227, 233, 229);
    QColor muted = QColor::fromRgb(127, 138, 131);   // badge, page number, footer text
    QColor dimmed = QColor::fromRgb(127, 138, 131);  // the accent blended towards the background
    QColor accent = QColor::fromRgbF(0.18f, 0.83f, 0.66f);
    QString codeLanguage;
    NativeCodeContrast::Palette codeColors = NativeCodeContrast::palette(
        QColor::fromRgb(227, 233, 229), QColor::fromRgbF(0.18f, 0.83f, 0.66f),
        QColor::fromRgb(127, 138, 131), QColor::fromRgb(8, 12, 11));
    NativeStyleSheet styleSheet;
    CustomTextColors customTextColors;
    std::set<int> fitHeaders;
    // Blocks that are not laid out as blocks of their own (directives, author lines).
    std::set<QUuid> consumedRaw;
    // Author lines of quotes, by quote block.
    std::map<QUuid, QString> quoteAuthors;
    // The notes the slide refers to; their definition blocks are consumed.
    NativeFootnotes footnotes;
    // The slide's title block; set by the render once the flowing blocks are known.
    std::optional<QUuid> titleBlockID;
    // Reads the pictures the slide's text names; set by the render, which knows where the
    // deck's media are. Without it those pictures show their descriptions.
    std::shared_ptr<const NativeTextPictures> pictures;

    bool operator==(const NativeSlideAppearance&) const = default;

    // The appearance of a slide from the deck header, the slide and its resolved options.
    static NativeSlideAppearance make(const Deck& deck, const Slide& slide,
                                      const NativeSlideOptions::Resolved& options);
};

}  // namespace lumora
