// The body of the portable HTML page: one section per slide a presentation shows, in deck
// order, each with its build and transition data, its colours, its header, its blocks
// placed where a 1280-point render of the native renderer put them, its footer, and the
// slide's own style rules after it. Media, diagrams and formulas are embedded whole.
//
// Everything a deck holds is outside input here: text is escaped, raw HTML is cleaned,
// local media are read only from inside the document folder (or the program's ART
// placeholder), and the page loads nothing by itself. Synchronous; runs on any thread.
#pragma once

#include "deck/per_slide_transition_resolver.h"
#include "export/html/native_export_layout.h"
#include "export/html/native_inline_html.h"
#include "export/media/left_out_media.h"
#include "look/custom_text_colors.h"
#include "platform/cancellation.h"
#include "render/blocks/code_contrast.h"
#include "render/media/image_placement.h"
#include "render/media/slide_layout.h"
#include "render/media/source.h"
#include "render/slide/footnotes.h"
#include "render/slide/options.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace lumora {

class Block;
class Deck;
struct HTMLSlideContext;
class NativeAssetStore;
class NativeSlideSections;
struct NativeSlideAppearance;
class NativeSlideTimeline;
class Slide;

class NativeHTMLExport {
  public:
    struct Markup {
        QString title;
        QString body;
        QStringList warnings;  // in slide and block order
        LeftOutMedia leftOut;  // media not embedded, and why, in slide and block order
        bool operator==(const Markup&) const = default;
    };

    // `directory` is the folder relative media paths resolve against (absent for an
    // unsaved document). Images load through `store`, which the export owns.
    NativeHTMLExport(std::shared_ptr<const Deck> deck, std::optional<QString> directory,
                     NativeAssetStore& store, CancellationToken cancellation = {});

    // The pixel width of the render passes that give the element frames. Frames are laid
    // out in canvas points whatever the width, so a small bitmap gives the same frames as a
    // full 1280-pixel one at a fraction of the drawing.
    static constexpr int measuringWidth = 64;

    // The page body; never fails. Throws CancellationError once the token is cancelled.
    Markup markup() const;

    // The transition a section names: {"color","direction","duration","type"} with the
    // standard duration, as compact JSON safe between apostrophes.
    QString transitionJSON(int index) const;
    // The slide's style selectors as CSS scoped to its section, or "".
    QString styleRules(const Slide& slide, int index) const;
    // The readable code colours the renderer chose, when it had to change them, or "".
    static QString codeRule(const std::optional<NativeCodeContrast::Palette>& palette, int index);

    // The pictures one block's text names, each to take the frame the stage drew it in,
    // and the elements that show them there, written after the block's own.
    struct TextPictures {
        std::vector<NativeExportLayout::Picture> frames;
        std::vector<bool> taken;
        QString placed;
        // On a slide whose list items come in one at a time: the place among them of the
        // item whose text is being written, whose step the pictures placed now wait for.
        std::optional<int> buildItem;
    };
    static TextPictures textPictures(const NativeExportLayout& layout, const QUuid& block);
    // The stage's frame of a picture of `path`: the first not taken yet with that address.
    static std::optional<NativeExportLayout::Frame> takeFrame(TextPictures& pictures,
                                                              const QString& path);

    // A picture inside running text: the room the stage gives it in the line, with its
    // element (the picture as a data URL, under the rule of every medium of the page, or
    // an error box) added to `pictures` at the stage's frame; its description when the
    // stage drew no picture there.
    QString inlineImage(const QString& path, const QString& description,
                        const std::optional<QString>& link, TextPictures& pictures,
                        QStringList& warnings) const;
    // The media left out since this export was made (a markup run starts the list anew).
    const LeftOutMedia& leftOutMedia() const { return leftOut_; }
    // A diagram or a display formula. With the frame of its block, the picture takes the
    // place the stage gives it there (centred, as tall as the frame allows); without one it
    // keeps its own width.
    QString diagram(const QString& source, const QString& style, QStringList& warnings,
                    const std::optional<NativeExportLayout::Frame>& frame = std::nullopt) const;
    QString formula(const QString& latex, const QString& style, QStringList& warnings,
                    const std::optional<NativeExportLayout::Frame>& frame = std::nullopt) const;

    // Media bytes as a data URL, or none when they cannot be read or embedded.
    std::optional<QString> dataURL(const NativeMediaSource& source) const;

  private:
    QString section(int index, const std::vector<int>& visible, const NativeSlideSections& sections,
                    const NativeSlideTimeline& timeline,
                    const std::optional<NativeExportLayout>& layout,
                    const std::optional<NativeCodeContrast::Palette>& palette,
                    QStringList& warnings) const;
    QString header(const HTMLSlideContext& context) const;
    QString footer(const HTMLSlideContext& context, const std::vector<int>& visible) const;
    QString progressOpening(const HTMLSlideContext& context, qsizetype position,
                            qsizetype count) const;
    QString flow(const HTMLSlideContext& context, QStringList& warnings) const;
    // The slide's media outside the text flow (its background image among them), under the
    // content in the slots the stage gives them. A picture that cannot be read shows its
    // error box on the frame where the stage draws its own (`unavailable`, when it does);
    // what the page may not embed leaves its error box in its slot.
    QString backdrop(const HTMLSlideContext& context, QStringList& warnings) const;
    QString backdropMedium(const NativeSlideMediaLayout::Placement& placed,
                           const std::optional<NativeExportLayout::Frame>& unavailable,
                           QStringList& warnings) const;
    // One medium of a row of pictures: its wrapper, or its error box; in the cell the stage
    // gave it, when it drew it.
    QString inlineMedium(const QString& path, const QString& alt, QStringList& warnings,
                         const std::optional<NativeExportLayout::Frame>& cell = std::nullopt) const;
    // A block with the pictures of its text.
    // `listItemsBefore` counts the items of the lists written before it on the slide.
    QString html(const Block& block, const HTMLSlideContext& context,
                 const std::optional<QString>& author, int listItemsBefore,
                 QStringList& warnings) const;
    QString blockHTML(const Block& block, const HTMLSlideContext& context,
                      const std::optional<QString>& author, TextPictures& pictures,
                      QStringList& warnings) const;
    QString paragraph(const Block& block, const HTMLSlideContext& context, const QString& style,
                      const NativeInlineHTML::ImageWriter& images, QStringList& warnings) const;
    // `buildItem`, when set, is the place of the list's first item among the slide's items;
    // it follows each item as its text is written, so the pictures `images` places wait for
    // their item.
    static QString list(const Block& block, const NativeFootnotes& footnotes, const QString& style,
                        const NativeInlineHTML::ImageWriter& images, std::optional<int>& buildItem);
    static QString quote(const Block& block, const NativeFootnotes& footnotes,
                         const std::optional<QString>& author, const QString& style,
                         const NativeInlineHTML::ImageWriter& images);
    // With the stage's frame of it, the table's columns take the widths the stage gives them.
    static QString table(const Block& block, const NativeSlideAppearance& appearance,
                         const std::optional<NativeExportLayout::Frame>& frame,
                         const QString& style, const NativeInlineHTML::ImageWriter& images);
    QString code(const Block& block, const HTMLSlideContext& context, const QString& style,
                 double width) const;
    QString imageBlock(const Block& block, const QString& style,
                       const std::optional<NativeExportLayout::Frame>& frame,
                       QStringList& warnings) const;
    // What stands in place of a medium that cannot be embedded: its escaped message.
    struct ErrorBox {
        QString text;
        bool unreadable = false;  // a picture whose bytes could not be read or fetched
    };
    // The error box's element, with `style` (a position attribute, or "").
    static QString errorBox(const ErrorBox& error, const QString& style);
    // Computes the style of a medium's element from its resolved source.
    using ElementStyle = std::function<QString(const NativeMediaSource&)>;
    // The element of one medium (img, video, audio or iframe), or the error box, with the
    // warning and the left-out entry, when it cannot be embedded; "" for nothing to show.
    std::variant<QString, ErrorBox> mediaElement(const QString& path, const QString& alt,
                                                 const NativeImagePlacement::Parsed& placement,
                                                 const ElementStyle& elementStyle,
                                                 QStringList& warnings) const;
    // The wrapper the page's player and style sheet know a medium by.
    static QString mediaWrapper(const NativeImagePlacement::Parsed& placement, bool backdrop,
                                const QString& extraClass, const QString& style,
                                const QString& inner);
    // The size in points of a picture the store can load.
    std::optional<QSizeF> imageSize(const NativeMediaSource& source) const;
    // The custom text colours of the deck's first "lumora-visual" entry, else the defaults.
    CustomTextColors deckColors() const;
    std::optional<QUrl> directoryURL() const;
    // The writer of the images inside running text, reporting to `warnings`.
    NativeInlineHTML::ImageWriter inlineImages(QStringList& warnings, TextPictures& pictures) const;
    // The source of a reference that this export may read, or why it is left out.
    std::variant<NativeMediaSource, LeftOutMedium::Reason> permittedSource(
        const QString& path) const;

    std::shared_ptr<const Deck> deck_;
    std::optional<QString> directory_;
    NativeAssetStore& store_;
    CancellationToken cancellation_;
    PerSlideTransitionResolver transitions_;
    // Filled as media are written; one export writes on one thread at a time.
    mutable LeftOutMedia leftOut_;
};

}  // namespace lumora
