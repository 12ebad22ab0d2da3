// Titles, headings, paragraphs and quotes as styled text: declared sizes, the style
// sheet's scale, long titles shrunk until their longest word fits, fitted headings grown or
// shrunk to fill their width, quote author lines, and the kicker line.
#pragma once

#include "deck/block.h"
#include "render/slide/appearance.h"
#include "render/text/styled_text.h"

#include <QFont>
#include <QString>

#include <optional>
#include <utility>

namespace lumora::NativeTextBlocks {

// The declared size of paragraph text, the slide's body text.
inline constexpr double paragraphSize = 23;

struct Layout {
    StyledText text;
    QFont font;  // the font of the block's base size
};

// The styled text of a title, heading, paragraph or quote. `width` is the width the text is
// drawn in; it decides the size of titles and headings.
Layout textLayout(const Block& block, const NativeSlideAppearance& appearance, double titleBase,
                  std::optional<double> width);

// The size a title or heading is actually set in for a declared size and a width.
double typographicSize(const Block& block, double declared, double width,
                       const NativeSlideAppearance& appearance, const NativeStyleValues& style);

// The height of each line of a title or heading set at `size`: the heading face's own line
// (its ascent and descent, which hold the accents above its capitals and the cedilla below
// with a pixel row to spare), or `size` plus `extra` when that is taller. The stage and the
// HTML page both set heading lines at this height.
double headingLineHeight(double size, double extra);

// The width a text takes as a heading at a size, one line per source line, rounded up.
double headingWidth(const QString& text, double size, const NativeSlideAppearance& appearance,
                    const NativeStyleValues& style);

struct QuoteParts {
    QString quote;
    QString author;
};
// Splits a last line "— Name" (or "–", "--") off a quote of two lines or more.
std::optional<QuoteParts> quoteAuthor(const QString& text);

// The kicker as one line in the heading face, or nothing for blank text.
std::optional<StyledText> kickerLine(const QString& text, const NativeSlideAppearance& appearance);

}  // namespace lumora::NativeTextBlocks
