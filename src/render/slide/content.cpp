#include "render/slide/content.h"

#include "render/blocks/flow.h"
#include "render/blocks/text.h"
#include "render/slide/footnote_area.h"
#include "render/text/frame.h"

#include <QPainter>

#include <algorithm>

namespace lumora::NativeSlideContent {
namespace {

using NativeSlideComposition::Composition;
using NativeSlideComposition::Fitting;
using NativeSlideComposition::LayoutParameters;
using NativeSlideRendering::reportedFrame;

// A frame laid out in the enlarged space of an autoscaled slide, back on the canvas.
QRectF unscaled(const QRectF& reported, const QRectF& bounds, double s) {
    const QRectF drawn = reportedFrame(reported);  // the conversion is its own inverse
    const QRectF canvas(bounds.x() + s * (drawn.x() - bounds.x()),
                        bounds.y() + s * (drawn.y() - bounds.y()), s * drawn.width(),
                        s * drawn.height());
    return reportedFrame(canvas);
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

// Draws the footnotes under the content, never below `space`, and reports their links.
NativeSlideElement drawFootnotes(QPainter& painter, const Composition& composition,
                                 const NativeSlideAppearance& appearance, const QRectF& space,
                                 double contentBottom, const QUuid& slideID,
                                 std::vector<NativeSlideLink>& links) {
    const double height = composition.footnotesHeight;
    const double top = std::min(contentBottom + 12, space.bottom() - height + 12);
    std::vector<TextLinkRect> rects;
    const QRectF area = NativeFootnoteArea::draw(painter, *composition.footnotes, appearance, space,
                                                 top, height, rects);
    NativeTextBlock::reportLinks(rects, links);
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
        elements[i].scale = scale;
    }
    for (NativeSlideLink& link : links) {
        link.frame = unscaled(link.frame, bounds, scale);
    }
    if (notes) {
        notes->frame = unscaled(notes->frame, bounds, scale);
        notes->scale = scale;
    }
}

}  // namespace

void draw(const Composition& composition, const Fitting& fitting, const QRectF& bounds,
          const LayoutParameters& parameters, const QUuid& slideID, BlockDrawingContext& context) {
    QPainter& painter = context.painter;
    if (fitting.autoscaled) {
        enterScaledSpace(painter, bounds, fitting.scale);
    }
    const std::size_t mediaElements = context.elements.size();
    const BlockArea area =
        drawKicker(painter, composition, fitting, parameters.centred, slideID, context.elements);
    if (!NativeSlideMeasurement::fits(area.total, area.rect.height())) {
        context.warnings.append(QStringLiteral("Conteúdo excede a área visível do slide."));
    }
    drawSections(composition, fitting, area, parameters, context);

    const double bottom = contentBottom(area, fitting, parameters.centred);
    std::optional<NativeSlideElement> notes;
    if (composition.footnotes && !fitting.notesApart) {
        notes = drawFootnotes(painter, composition, context.appearance, fitting.working, bottom,
                              slideID, context.links);
    }
    if (fitting.autoscaled) {
        leaveScaledSpace(painter, bounds, fitting.scale, mediaElements, context.elements,
                         context.links, notes);
    }
    if (composition.footnotes && fitting.notesApart) {
        const double scaledBottom = bounds.y() + fitting.scale * (bottom - bounds.y());
        notes = drawFootnotes(painter, composition, context.appearance, bounds, scaledBottom,
                              slideID, context.links);
    }
    if (notes) {
        context.elements.push_back(*notes);
    }
}

}  // namespace lumora::NativeSlideContent
