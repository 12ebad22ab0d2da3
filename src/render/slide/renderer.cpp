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
    // 1–3: the slide, its options and appearance, the pixel width.
    const SlideList& slides = deck.slides.get();
    if (slideIndex < 0 || static_cast<std::size_t>(slideIndex) >= slides.size()) {
        throw NativeSlideRenderError(
            1, QStringLiteral("O slide %1 não existe.").arg(static_cast<qint64>(slideIndex) + 1));
    }
    const Slide& slide = *slides[static_cast<std::size_t>(slideIndex)];
    const NativeSlideOptions::Resolved options = NativeSlideOptions::resolve(deck, slide);
    NativeSlideAppearance appearance = NativeSlideAppearance::make(deck, slide, options);
    if (pixels < 1 || pixels > 8192) {
        throw NativeSlideRenderError(
            4, QStringLiteral("A largura da captura deve estar entre 1 e 8192 pixels."));
    }

    // 4–5: the bitmap, scaled to canvas points, and the background.
    const int height = bitmapHeight(pixels);
    QImage image(pixels, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        throw NativeSlideRenderError(2,
                                     QStringLiteral("Não foi possível criar a superfície nativa."));
    }
    // 72 dots per inch, so that font point sizes are canvas points.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(layer == Layer::content ? QColor(Qt::transparent) : appearance.background);

    NativeSlideRenderResult result;
    if (layer == Layer::background) {
        result.image = std::move(image);
        return result;
    }

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(pixels / 1280.0, height / 720.0);

    // 7: the accent glow.
    if (screen.themeLayers) {
        NativeScreenTexture::drawGlow(painter, appearance.accent);
    }

    // 8–9: layout parameters and whole-slide warnings.
    const LayoutParameters parameters =
        layoutParameters(slide.effectiveLayout(static_cast<qsizetype>(slideIndex)));
    QStringList warnings;
    if (deck.firstValue(QStringLiteral("build-lists")) == QStringLiteral("true") &&
        visibility == nullptr) {
        warnings.append(
            QStringLiteral("Prévia estática: todos os passos da lista estão visíveis."));
    }
    warnings.append(appearance.styleSheet.warnings());
    const QStringList& implemented = implementedStyleSelectors();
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

    // 10: the flowing blocks, without the images placed as slide media.
    BlockList flowing;
    for (const auto& block : slide.contentBlocks()) {
        const bool slideMedia = block->kind.get() == BlockKind::image &&
                                !block->imagePath.get().isEmpty() &&
                                !NativeImagePlacement::parse(block->imageAlt.get()).isInline;
        if (!slideMedia) {
            flowing.push_back(block);
        }
    }

    // 11: the title block.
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
    if (title == nullptr) {
        title = firstOf(BlockKind::heading, 3);
    }
    if (title != nullptr) {
        appearance.titleBlockID = title->id;
    }

    // 12: slide media (images outside the text flow) are drawn first and narrow the text
    // bounds; a slide without them keeps the content frame.
    NativeSlideMediaLayout::Result media =
        NativeSlideMediaLayout::draw(painter, slide, flowing, options.backgroundImage.value,
                                     appearance, directory, assets, warnings);
    const QRectF bounds = media.textBounds;
    std::vector<NativeSlideElement> elements = std::move(media.elements);
    std::vector<NativeSlideLink> links;

    // 13–16: sections, kicker, footnotes, measurement.
    const std::vector<FlowSection> sections = flowSections(flowing);
    const LayoutConfiguration configuration{parameters.centred, parameters.titleBase, 42};
    const bool kickerShown = !slide.hidesDetails.get() &&
                             !slide.individualEmptyDetails.get().contains(SlideDetail::kicker);
    const std::optional<StyledText> kicker =
        kickerShown ? NativeTextBlocks::kickerLine(options.details.kicker, appearance)
                    : std::nullopt;
    const double kickerHeight =
        kicker ? std::ceil(TextFrame(*kicker, TextFrame::unlimited).height()) + 12 : 0;
    const std::optional<StyledText> footnotes = NativeFootnoteArea::footnoteBlock(appearance);
    const double footnotesHeight =
        footnotes ? NativeFootnoteArea::height(*footnotes, bounds.width()) : 0;
    const CompositionHeights first =
        NativeSlideMeasurement::measuredComposition(sections, bounds, appearance, configuration);
    const double needed = kickerHeight + footnotesHeight + first.total;

    // 17: autoscale. The footnotes keep their size below the scaled content when they
    // leave it any room; the content shrinks into the rest.
    QRectF working = bounds;
    CompositionHeights measured = first;
    double total = needed;
    double scale = 1;
    const bool autoscaled =
        options.autoscale.value && needed > bounds.height() && bounds.height() > 0;
    const bool notesApart = autoscaled && footnotes && footnotesHeight < bounds.height();
    // The footnotes' share of the (possibly scaled) layout.
    const double layoutNotesHeight = notesApart ? 0 : footnotesHeight;
    if (autoscaled) {
        const double room = bounds.height() - (notesApart ? footnotesHeight : 0);
        double content = needed - (notesApart ? footnotesHeight : 0);
        // Laid out again in the enlarged space, blocks that fill the room they get (images,
        // formulas) can grow; the scale then shrinks again until the content fits.
        for (int round = 0; round < 6; ++round) {
            scale = std::min(scale, room / content);
            working = QRectF(bounds.x(), bounds.y(), bounds.width() / scale, room / scale);
            measured = NativeSlideMeasurement::measuredComposition(sections, working, appearance,
                                                                   configuration);
            content = kickerHeight + layoutNotesHeight + measured.total;
            if (content <= working.height() + 0.01) {
                break;
            }
        }
        total = content;
        painter.save();
        painter.translate(bounds.x(), bounds.y());
        painter.scale(scale, scale);
        painter.translate(-bounds.x(), -bounds.y());
    }

    // 18–20: the kicker and the block rectangle.
    const std::size_t mediaElements = elements.size();
    QRectF blockRect = working;
    double blockTotal = total;
    if (kicker) {
        const double kickerTop =
            working.y() +
            (parameters.centred ? std::max(0.0, (working.height() - total) / 2) : 0.0);
        TextFrame(*kicker, TextFrame::unlimited).draw(painter, QPointF(working.x(), kickerTop));
        elements.push_back(NativeSlideElement{
            slide.id, reportedFrame(QRectF(working.x(), kickerTop, working.width(), kickerHeight)),
            BlockKind::raw, std::nullopt, NativeSlideElement::Role::kicker});
        if (parameters.centred) {
            blockRect = QRectF(working.x(), working.y() + kickerHeight / 2, working.width(),
                               working.height());
        } else {
            blockRect = QRectF(working.x(), kickerTop + kickerHeight, working.width(),
                               std::max(0.0, working.bottom() - kickerTop - kickerHeight));
        }
        blockTotal = total - kickerHeight;
    }

    // 21: where the footnotes follow the content. A centred slide centres its content and
    // footnotes together, so that the footnotes never cover the content's last lines.
    const double footnoteTop = blockRect.y();
    const double footnoteOffset =
        parameters.centred ? std::max(0.0, (blockRect.height() - blockTotal) / 2) : 0.0;

    // 22–23: overflow and the sections.
    if (blockRect.height() < blockTotal) {
        warnings.append(QStringLiteral("Conteúdo excede a área visível do slide."));
    }
    const QString directoryText = directory;
    BlockDrawingContext context{painter,    appearance, directoryText, imagePositions, assets,
                                visibility, elements,   links,         warnings};
    if (sections.size() == 1 && !sections.front().isColumns()) {
        QRectF rect = blockRect;
        if (parameters.centred) {
            rect.setHeight(std::max(0.0, rect.height() - layoutNotesHeight));
        }
        NativeBlockDrawing::renderBlocks(sections.front().blocks(), rect, context,
                                         parameters.titleBase, parameters.centred, std::nullopt);
    } else {
        double y =
            blockRect.y() +
            (parameters.centred ? std::max(0.0, (blockRect.height() - blockTotal) / 2) : 0.0);
        bool drawnAny = false;
        const QSizeF slot = blockRect.size();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const double sectionHeight = measured.heights[i];
            if (sectionHeight <= 0) {
                continue;
            }
            const double start = drawnAny ? y + NativeSlideMeasurement::kBlockGap : y;
            const QRectF rect(blockRect.x(), start, blockRect.width(), sectionHeight);
            if (sections[i].isColumns()) {
                NativeBlockDrawing::renderColumns(sections[i].columns(), rect, context, 42, slot);
            } else {
                NativeBlockDrawing::renderBlocks(sections[i].blocks(), rect, context,
                                                 parameters.titleBase, false, slot);
            }
            drawnAny = true;
            y = start + sectionHeight;
        }
    }

    // The footnotes under the content, never below the working rectangle. When they could
    // not be kept apart on an autoscaled slide, the room kept for them was measured in the
    // enlarged space, so they are drawn there too and shrink with the content instead of
    // covering its last lines.
    const double contentBottom = footnoteTop + footnoteOffset + (blockTotal - layoutNotesHeight);
    std::optional<NativeSlideElement> notesElement;
    if (footnotes && !notesApart) {
        const double top = std::min(contentBottom + 12, working.bottom() - footnotesHeight + 12);
        const QRectF area = NativeFootnoteArea::draw(painter, *footnotes, appearance, working, top,
                                                     footnotesHeight);
        notesElement = NativeSlideElement{slide.id, reportedFrame(area), BlockKind::raw,
                                          std::nullopt, NativeSlideElement::Role::footnotes};
    }

    // 24: back from the enlarged space.
    if (autoscaled) {
        painter.restore();
        for (std::size_t i = mediaElements; i < elements.size(); ++i) {
            elements[i].frame = unscaled(elements[i].frame, bounds, scale);
            if (elements[i].fontSize) {
                *elements[i].fontSize *= scale;
            }
        }
        for (NativeSlideLink& link : links) {
            link.frame = unscaled(link.frame, bounds, scale);
        }
        if (notesElement) {
            notesElement->frame = unscaled(notesElement->frame, bounds, scale);
        }
    }
    // Footnotes kept apart are drawn at their own size in the room left for them.
    if (footnotes && notesApart) {
        const double bottom = bounds.y() + scale * (contentBottom - bounds.y());
        const double top = std::min(bottom + 12, bounds.bottom() - footnotesHeight + 12);
        const QRectF area =
            NativeFootnoteArea::draw(painter, *footnotes, appearance, bounds, top, footnotesHeight);
        notesElement = NativeSlideElement{slide.id, reportedFrame(area), BlockKind::raw,
                                          std::nullopt, NativeSlideElement::Role::footnotes};
    }
    if (notesElement) {
        elements.push_back(*notesElement);
    }

    // 26: crumb, badge, rules and footer.
    NativeSlideChrome::drawChrome(painter, deck, slide, slideIndex, appearance, options);

    // 27: the screen texture.
    NativeScreenTexture::drawScreenTexture(painter, screen);
    painter.end();

    // 28: the fit.
    double fit = 1;
    if (needed > 0 && bounds.height() / needed < 1) {
        fit = autoscaled ? scale : bounds.height() / needed;
        if (!options.autoscale.value) {
            warnings.append(QStringLiteral("Conteúdo excede o slide com autoscale desativado."));
        } else if (fit < 0.72) {
            warnings.append(QStringLiteral("Muito conteúdo: considere dividir este slide."));
        }
    }

    // 30–31: unique warnings and link targets.
    QStringList unique;
    for (const QString& warning : warnings) {
        if (!unique.contains(warning)) {
            unique.append(warning);
        }
    }
    const std::map<QString, int> anchors = NativeSlideAnchors::index(deck);
    for (NativeSlideLink& link : links) {
        if (link.url.startsWith(u'#')) {
            const auto found = anchors.find(decodedAnchor(link.url.mid(1)));
            link.target = found == anchors.end() ? std::nullopt : std::optional(found->second);
        }
    }

    // 32: the result.
    result.image = std::move(image);
    result.elements = std::move(elements);
    result.warnings = std::move(unique);
    result.links = std::move(links);
    result.fit = std::round(fit * 100) / 100;
    result.titleShrunk = NativeSlideMeasurement::titleShrunk(flowing, appearance,
                                                             parameters.titleBase, bounds.width());
    result.codeColors = appearance.codeColors;
    return result;
}

}  // namespace lumora
