#include "render/slide/renderer.h"

#include "base/text.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "render/blocks/flow.h"
#include "render/blocks/measurement.h"
#include "render/media/image_placement.h"
#include "render/media/slide_layout.h"
#include "render/slide/anchors.h"
#include "render/slide/appearance.h"
#include "render/slide/chrome.h"
#include "render/slide/footnote_area.h"
#include "render/slide/options.h"
#include "render/slide/screen_texture.h"
#include "render/slide/sections.h"
#include "render/text/block_text.h"
#include "render/text/frame.h"
#include "render/text/style.h"

#include <QPainter>

#include <cmath>

namespace lumora {
namespace {

using NativeSlideRendering::reportedFrame;

struct LayoutParameters {
    bool centred = false;
    double titleBase = 58;
};

LayoutParameters layoutParameters(SlideLayout layout) {
    switch (layout) {
        case SlideLayout::cover:
        case SlideLayout::section:
            return {true, 84};
        case SlideLayout::center:
        case SlideLayout::quote:
            return {true, 58};
        case SlideLayout::content:
            break;
    }
    return {false, 58};
}

int bitmapHeight(int pixels) {
    return std::max(1, static_cast<int>(std::round(pixels * 9 * 0.0625)));
}

// A frame laid out in the enlarged space of an autoscaled slide, back on the canvas.
QRectF unscaled(const QRectF& reported, const QRectF& bounds, double s) {
    const QRectF drawn = reportedFrame(reported);  // the conversion is its own inverse
    const QRectF canvas(bounds.x() + s * (drawn.x() - bounds.x()),
                        bounds.y() + s * (drawn.y() - bounds.y()), s * drawn.width(),
                        s * drawn.height());
    return reportedFrame(canvas);
}

QString decodedAnchor(const QString& rest) {
    const std::optional<std::string> decoded = base::text::percentDecode(rest.toStdString());
    return decoded ? QString::fromStdString(*decoded) : rest;
}

const Slide& slideAt(const Deck& deck, int slideIndex) {
    const SlideList& slides = deck.slides.get();
    if (slideIndex < 0 || static_cast<std::size_t>(slideIndex) >= slides.size()) {
        throw NativeSlideRenderError(
            1, QStringLiteral("O slide %1 não existe.").arg(static_cast<qint64>(slideIndex) + 1));
    }
    return *slides[static_cast<std::size_t>(slideIndex)];
}

// The bitmap, filled with the background (left transparent for the content layer).
QImage blankImage(int pixels, NativeSlideRenderer::Layer layer, const QColor& background) {
    if (pixels < 1 || pixels > 8192) {
        throw NativeSlideRenderError(
            4, QStringLiteral("A largura da captura deve estar entre 1 e 8192 pixels."));
    }
    QImage image(pixels, bitmapHeight(pixels), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        throw NativeSlideRenderError(2,
                                     QStringLiteral("Não foi possível criar a superfície nativa."));
    }
    // 72 dots per inch, so that font point sizes are canvas points.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(layer == NativeSlideRenderer::Layer::content ? QColor(Qt::transparent) : background);
    return image;
}

// The painter works in canvas points; the accent glow lies under everything else.
void startPainting(QPainter& painter, const QImage& image, NativeSlideRenderer::Screen screen,
                   const QColor& accent) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(image.width() / 1280.0, image.height() / 720.0);
    if (screen.themeLayers) {
        NativeScreenTexture::drawGlow(painter, accent);
    }
}

// Warnings about the slide as a whole: a static preview of list builds and styles the
// renderer does not draw.
QStringList collectWarnings(const Deck& deck, const Slide& slide,
                            const NativeSlideAppearance& appearance,
                            const NativeSlideVisibility* visibility) {
    QStringList warnings;
    if (deck.firstValue(QStringLiteral("build-lists")) == QStringLiteral("true") &&
        visibility == nullptr) {
        warnings.append(
            QStringLiteral("Prévia estática: todos os passos da lista estão visíveis."));
    }
    warnings.append(appearance.styleSheet.warnings());
    const QStringList& implemented = NativeSlideRenderer::implementedStyleSelectors();
    for (const auto& entry : deck.meta.get()) {
        const QString key = entry->key.get();
        if (NativeStyleSheet::isSelector(key) && !implemented.contains(key)) {
            warnings.append(QStringLiteral("Estilo global não suportado: ") + key);
        }
    }
    for (const auto& entry : slide.styles.get()) {
        const QString key = entry->key.get();
        if (!implemented.contains(key)) {
            warnings.append(QStringLiteral("Estilo local não suportado: ") + key);
        }
    }
    return warnings;
}

// The blocks that flow as text: all but the images placed as slide media.
BlockList flowingBlocks(const Slide& slide) {
    BlockList flowing;
    for (const auto& block : slide.contentBlocks()) {
        const bool slideMedia = block->kind.get() == BlockKind::image &&
                                !block->imagePath.get().isEmpty() &&
                                !NativeImagePlacement::parse(block->imageAlt.get()).isInline;
        if (!slideMedia) {
            flowing.push_back(block);
        }
    }
    return flowing;
}

// The block drawn as the slide's title: its first title, else its first level-3 heading.
const Block* titleBlock(const BlockList& flowing) {
    const auto firstOf = [&flowing](BlockKind kind, std::optional<int> level) -> const Block* {
        for (const auto& block : flowing) {
            if (block->kind.get() == kind && !block->isEmpty() &&
                (!level || block->level.get() == *level)) {
                return block.get();
            }
        }
        return nullptr;
    };
    const Block* title = firstOf(BlockKind::title, std::nullopt);
    return title != nullptr ? title : firstOf(BlockKind::heading, 3);
}

// What is measured before anything of the content is drawn.
struct Composition {
    std::vector<FlowSection> sections;
    LayoutConfiguration configuration;
    std::optional<StyledText> kicker;
    double kickerHeight = 0;
    std::optional<StyledText> footnotes;
    double footnotesHeight = 0;
    CompositionHeights heights;  // at the text bounds, unscaled
    double needed = 0;           // kicker, footnotes and sections
};

Composition measureComposition(const Slide& slide, const BlockList& flowing,
                               const NativeSlideOptions::Resolved& options,
                               const NativeSlideAppearance& appearance,
                               const LayoutParameters& parameters, const QRectF& bounds) {
    Composition composition;
    composition.sections = flowSections(flowing);
    composition.configuration = {parameters.centred, parameters.titleBase, 42};
    const bool kickerShown = !slide.hidesDetails.get() &&
                             !slide.individualEmptyDetails.get().contains(SlideDetail::kicker);
    if (kickerShown) {
        composition.kicker = NativeTextBlocks::kickerLine(options.details.kicker, appearance);
    }
    if (composition.kicker) {
        composition.kickerHeight =
            std::ceil(TextFrame(*composition.kicker, TextFrame::unlimited).height()) + 12;
    }
    composition.footnotes = NativeFootnoteArea::footnoteBlock(appearance);
    if (composition.footnotes) {
        composition.footnotesHeight =
            NativeFootnoteArea::height(*composition.footnotes, bounds.width());
    }
    composition.heights = NativeSlideMeasurement::measuredComposition(
        composition.sections, bounds, appearance, composition.configuration);
    composition.needed =
        composition.kickerHeight + composition.footnotesHeight + composition.heights.total;
    return composition;
}

// Where and at what scale the content is laid out.
struct Fitting {
    QRectF working;  // the space the content is laid out in: the bounds, enlarged when scaled
    CompositionHeights heights;
    double total = 0;  // the height the layout takes
    double scale = 1;
    bool autoscaled = false;
    // Footnotes kept at their own size below the scaled content, outside the layout.
    bool notesApart = false;
    double layoutNotesHeight = 0;  // the footnotes' share of the layout
};

// Autoscale. The footnotes keep their size below the scaled content when they leave it any
// room; the content shrinks into the rest.
Fitting autoscale(const Composition& composition, const QRectF& bounds, bool enabled,
                  const NativeSlideAppearance& appearance) {
    Fitting fitting{bounds, composition.heights, composition.needed};
    fitting.autoscaled = enabled && composition.needed > bounds.height() && bounds.height() > 0;
    fitting.notesApart = fitting.autoscaled && composition.footnotes &&
                         composition.footnotesHeight < bounds.height();
    fitting.layoutNotesHeight = fitting.notesApart ? 0 : composition.footnotesHeight;
    if (!fitting.autoscaled) {
        return fitting;
    }
    const double apart = fitting.notesApart ? composition.footnotesHeight : 0;
    const double room = bounds.height() - apart;
    double content = composition.needed - apart;
    // Laid out again in the enlarged space, blocks that fill the room they get (images,
    // formulas) can grow; the scale then shrinks again until the content fits.
    for (int round = 0; round < 6; ++round) {
        fitting.scale = std::min(fitting.scale, room / content);
        fitting.working =
            QRectF(bounds.x(), bounds.y(), bounds.width() / fitting.scale, room / fitting.scale);
        fitting.heights = NativeSlideMeasurement::measuredComposition(
            composition.sections, fitting.working, appearance, composition.configuration);
        content = composition.kickerHeight + fitting.layoutNotesHeight + fitting.heights.total;
        if (content <= fitting.working.height() + 0.01) {
            break;
        }
    }
    fitting.total = content;
    return fitting;
}

// The painter draws the enlarged space shrunk into the bounds.
void enterScaledSpace(QPainter& painter, const QRectF& bounds, double scale) {
    painter.save();
    painter.translate(bounds.x(), bounds.y());
    painter.scale(scale, scale);
    painter.translate(-bounds.x(), -bounds.y());
}

// The rectangle the blocks are laid out in, below the kicker, and the height they need.
struct BlockArea {
    QRectF rect;
    double total = 0;
};

// Draws the kicker at the top of the content and returns what is left for the blocks.
BlockArea drawKicker(QPainter& painter, const Composition& composition, const Fitting& fitting,
                     bool centred, const QUuid& slideID,
                     std::vector<NativeSlideElement>& elements) {
    const QRectF& working = fitting.working;
    if (!composition.kicker) {
        return {working, fitting.total};
    }
    const double kickerHeight = composition.kickerHeight;
    const double kickerTop =
        working.y() + (centred ? std::max(0.0, (working.height() - fitting.total) / 2) : 0.0);
    TextFrame(*composition.kicker, TextFrame::unlimited)
        .draw(painter, QPointF(working.x(), kickerTop));
    elements.push_back(NativeSlideElement{
        slideID, reportedFrame(QRectF(working.x(), kickerTop, working.width(), kickerHeight)),
        BlockKind::raw, std::nullopt, NativeSlideElement::Role::kicker});
    const QRectF rect =
        centred
            ? QRectF(working.x(), working.y() + kickerHeight / 2, working.width(), working.height())
            : QRectF(working.x(), kickerTop + kickerHeight, working.width(),
                     std::max(0.0, working.bottom() - kickerTop - kickerHeight));
    return {rect, fitting.total - kickerHeight};
}

// Draws the sections one below the other; a slide of one plain run draws it as one run,
// centred when the layout centres.
void drawSections(const Composition& composition, const Fitting& fitting, const BlockArea& area,
                  const LayoutParameters& parameters, BlockDrawingContext& context) {
    const std::vector<FlowSection>& sections = composition.sections;
    if (sections.size() == 1 && !sections.front().isColumns()) {
        QRectF rect = area.rect;
        if (parameters.centred) {
            rect.setHeight(std::max(0.0, rect.height() - fitting.layoutNotesHeight));
        }
        NativeBlockDrawing::renderBlocks(sections.front().blocks(), rect, context,
                                         parameters.titleBase, parameters.centred, std::nullopt);
        return;
    }
    double y = area.rect.y() +
               (parameters.centred ? std::max(0.0, (area.rect.height() - area.total) / 2) : 0.0);
    bool drawnAny = false;
    const QSizeF slot = area.rect.size();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const double sectionHeight = fitting.heights.heights[i];
        if (sectionHeight <= 0) {
            continue;
        }
        const double start = drawnAny ? y + NativeSlideMeasurement::kBlockGap : y;
        const QRectF rect(area.rect.x(), start, area.rect.width(), sectionHeight);
        if (sections[i].isColumns()) {
            NativeBlockDrawing::renderColumns(sections[i].columns(), rect, context,
                                              composition.configuration.columnTitleBase, slot);
        } else {
            NativeBlockDrawing::renderBlocks(sections[i].blocks(), rect, context,
                                             parameters.titleBase, false, slot);
        }
        drawnAny = true;
        y = start + sectionHeight;
    }
}

// Where the content ends in the layout: a centred slide centres its content and footnotes
// together, so that the footnotes never cover the content's last lines.
double contentBottom(const BlockArea& area, const Fitting& fitting, bool centred) {
    const double offset = centred ? std::max(0.0, (area.rect.height() - area.total) / 2) : 0.0;
    return area.rect.y() + offset + (area.total - fitting.layoutNotesHeight);
}

// Draws the footnotes under the content, never below `space`.
NativeSlideElement drawFootnotes(QPainter& painter, const Composition& composition,
                                 const NativeSlideAppearance& appearance, const QRectF& space,
                                 double contentBottom, const QUuid& slideID) {
    const double height = composition.footnotesHeight;
    const double top = std::min(contentBottom + 12, space.bottom() - height + 12);
    const QRectF area =
        NativeFootnoteArea::draw(painter, *composition.footnotes, appearance, space, top, height);
    return NativeSlideElement{slideID, reportedFrame(area), BlockKind::raw, std::nullopt,
                              NativeSlideElement::Role::footnotes};
}

// Back from the enlarged space: the frames drawn there (from `first` on), the links and
// the footnotes drawn in the layout are moved and shrunk onto the canvas.
void leaveScaledSpace(QPainter& painter, const QRectF& bounds, double scale, std::size_t first,
                      std::vector<NativeSlideElement>& elements,
                      std::vector<NativeSlideLink>& links,
                      std::optional<NativeSlideElement>& notes) {
    painter.restore();
    for (std::size_t i = first; i < elements.size(); ++i) {
        elements[i].frame = unscaled(elements[i].frame, bounds, scale);
        if (elements[i].fontSize) {
            *elements[i].fontSize *= scale;
        }
    }
    for (NativeSlideLink& link : links) {
        link.frame = unscaled(link.frame, bounds, scale);
    }
    if (notes) {
        notes->frame = unscaled(notes->frame, bounds, scale);
    }
}

// The kicker, the sections and the footnotes, laid out in the fitting's space and drawn
// shrunk into the bounds when the slide is autoscaled.
void drawContent(const Composition& composition, const Fitting& fitting, const QRectF& bounds,
                 const LayoutParameters& parameters, const QUuid& slideID,
                 BlockDrawingContext& context) {
    QPainter& painter = context.painter;
    if (fitting.autoscaled) {
        enterScaledSpace(painter, bounds, fitting.scale);
    }
    const std::size_t mediaElements = context.elements.size();
    const BlockArea area =
        drawKicker(painter, composition, fitting, parameters.centred, slideID, context.elements);
    if (area.rect.height() < area.total) {
        context.warnings.append(QStringLiteral("Conteúdo excede a área visível do slide."));
    }
    drawSections(composition, fitting, area, parameters, context);

    const double bottom = contentBottom(area, fitting, parameters.centred);
    std::optional<NativeSlideElement> notes;
    if (composition.footnotes && !fitting.notesApart) {
        notes = drawFootnotes(painter, composition, context.appearance, fitting.working, bottom,
                              slideID);
    }
    if (fitting.autoscaled) {
        leaveScaledSpace(painter, bounds, fitting.scale, mediaElements, context.elements,
                         context.links, notes);
    }
    if (composition.footnotes && fitting.notesApart) {
        const double scaledBottom = bounds.y() + fitting.scale * (bottom - bounds.y());
        notes =
            drawFootnotes(painter, composition, context.appearance, bounds, scaledBottom, slideID);
    }
    if (notes) {
        context.elements.push_back(*notes);
    }
}

// The fit: needed height over available height when the content does not fit, with the
// warnings that go with it.
double fitOf(const Composition& composition, const Fitting& fitting, const QRectF& bounds,
             bool autoscaleEnabled, QStringList& warnings) {
    const double needed = composition.needed;
    if (!(needed > 0 && bounds.height() / needed < 1)) {
        return 1;
    }
    const double fit = fitting.autoscaled ? fitting.scale : bounds.height() / needed;
    if (!autoscaleEnabled) {
        warnings.append(QStringLiteral("Conteúdo excede o slide com autoscale desativado."));
    } else if (fit < 0.72) {
        warnings.append(QStringLiteral("Muito conteúdo: considere dividir este slide."));
    }
    return fit;
}

// Each warning once, in the order first met.
QStringList uniqueWarnings(const QStringList& warnings) {
    QStringList unique;
    for (const QString& warning : warnings) {
        if (!unique.contains(warning)) {
            unique.append(warning);
        }
    }
    return unique;
}

// The slide each "#name" link leads to, when the deck has such an anchor.
void resolveLinks(const Deck& deck, std::vector<NativeSlideLink>& links) {
    const std::map<QString, int> anchors = NativeSlideAnchors::index(deck);
    for (NativeSlideLink& link : links) {
        if (link.url.startsWith(u'#')) {
            const auto found = anchors.find(decodedAnchor(link.url.mid(1)));
            link.target = found == anchors.end() ? std::nullopt : std::optional(found->second);
        }
    }
}

}  // namespace

const QStringList& NativeSlideRenderer::implementedStyleSelectors() {
    static const QStringList selectors{QStringLiteral("text"),
                                       QStringLiteral("text-emphasis"),
                                       QStringLiteral("text-strong"),
                                       QStringLiteral("header"),
                                       QStringLiteral("header-emphasis"),
                                       QStringLiteral("header-strong"),
                                       QStringLiteral("list"),
                                       QStringLiteral("quote"),
                                       QStringLiteral("table"),
                                       QStringLiteral("table-separator"),
                                       QStringLiteral("code"),
                                       QStringLiteral("formula")};
    return selectors;
}

NativeSlideRenderResult NativeSlideRenderer::render(const Deck& deck, int slideIndex,
                                                    const QString& directory,
                                                    const std::map<QUuid, QPointF>& imagePositions,
                                                    const NativeSlideVisibility* visibility,
                                                    const NativeSlideAssets* assets, int pixels,
                                                    Layer layer, Screen screen) const {
    const Slide& slide = slideAt(deck, slideIndex);
    const NativeSlideOptions::Resolved options = NativeSlideOptions::resolve(deck, slide);
    NativeSlideAppearance appearance = NativeSlideAppearance::make(deck, slide, options);
    NativeSlideRenderResult result;
    result.image = blankImage(pixels, layer, appearance.background);
    if (layer == Layer::background) {
        return result;
    }
    QPainter painter(&result.image);
    startPainting(painter, result.image, screen, appearance.accent);

    const LayoutParameters parameters =
        layoutParameters(slide.effectiveLayout(static_cast<qsizetype>(slideIndex)));
    QStringList warnings = collectWarnings(deck, slide, appearance, visibility);
    const BlockList flowing = flowingBlocks(slide);
    if (const Block* title = titleBlock(flowing)) {
        appearance.titleBlockID = title->id;
    }
    // Slide media are drawn first and narrow the text bounds.
    NativeSlideMediaLayout::Result media =
        NativeSlideMediaLayout::draw(painter, slide, flowing, options.backgroundImage.value,
                                     appearance, directory, assets, warnings);
    const QRectF bounds = media.textBounds;
    std::vector<NativeSlideElement> elements = std::move(media.elements);
    std::vector<NativeSlideLink> links;

    const Composition composition =
        measureComposition(slide, flowing, options, appearance, parameters, bounds);
    const Fitting fitting = autoscale(composition, bounds, options.autoscale.value, appearance);
    BlockDrawingContext context{painter,    appearance, directory, imagePositions, assets,
                                visibility, elements,   links,     warnings};
    drawContent(composition, fitting, bounds, parameters, slide.id, context);

    NativeSlideChrome::drawChrome(painter, deck, slide, slideIndex, appearance, options);
    NativeScreenTexture::drawScreenTexture(painter, screen);
    painter.end();

    const double fit = fitOf(composition, fitting, bounds, options.autoscale.value, warnings);
    resolveLinks(deck, links);
    result.elements = std::move(elements);
    result.warnings = uniqueWarnings(warnings);
    result.links = std::move(links);
    result.fit = std::round(fit * 100) / 100;
    result.titleShrunk = NativeSlideMeasurement::titleShrunk(flowing, appearance,
                                                             parameters.titleBase, bounds.width());
    result.codeColors = appearance.codeColors;
    return result;
}

}  // namespace lumora
