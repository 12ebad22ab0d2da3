#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

void draw(const IshikawaLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const QColor ink = theme.ink().qcolor();
    const QColor canvas = theme.canvas().qcolor();
    const QColor backing = theme.canvas().at(0.88);
    strokeLine(painter, layout.spineStart, layout.spineEnd, solidPen(ink, 2));
    fillArrowhead(painter, layout.spineEnd, direction(layout.spineStart, layout.spineEnd), canvas,
                  ink);
    fillAndStroke(painter, roundedRectPath(layout.headFrame, 6), theme.accent().at(0.16),
                  theme.accent().qcolor(), 1.4);
    drawText(layout.problem, layout.headFrame.center(), 12, FontWeight::semibold, ink, painter);
    const QPen twigPen = solidPen(theme.hairline().qcolor(), 1);
    for (const auto& rib : layout.ribs) {
        strokeLine(painter, rib.from, rib.to,
                   solidPen(theme.categoricalColor(rib.colorIndex).qcolor(), 1.6));
        drawBackedLabel(rib.label, rib.labelCenter, 10.5, FontWeight::semibold, ink, backing,
                        painter, FontWeight::semibold);
        for (const auto& twig : rib.twigs) {
            strokeLine(painter, twig.from, twig.to, twigPen);
            drawBackedLabel(twig.label, twig.labelCenter, 10.5, FontWeight::regular,
                            theme.secondaryTextColor().qcolor(), backing, painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
