#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

QPainterPath sankeyRibbonPath(const SankeyLayout::Link& link) {
    QPainterPath path = windingPath();
    for (const Point p : {link.sourceTop, link.sourceBottom, link.targetTop, link.targetBottom}) {
        if (!isFinite(p)) {
            return path;
        }
    }
    const double m = (link.sourceTop.x + link.targetTop.x) / 2;
    path.moveTo(qt(link.sourceTop));
    path.cubicTo(qt(Point{m, link.sourceTop.y}), qt(Point{m, link.targetTop.y}),
                 qt(link.targetTop));
    path.lineTo(qt(link.targetBottom));
    path.cubicTo(qt(Point{m, link.targetBottom.y}), qt(Point{m, link.sourceBottom.y}),
                 qt(link.sourceBottom));
    path.closeSubpath();
    return path;
}

void draw(const SankeyLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const double ribbonAlpha = theme.prefersDark() ? 0.34 : 0.28;
    for (const auto& link : layout.links) {
        fillPath(painter, sankeyRibbonPath(link),
                 theme.categoricalColor(link.colorIndex).at(ribbonAlpha));
    }
    for (const auto& node : layout.nodes) {
        const ThemeColor& c = theme.categoricalColor(node.colorIndex);
        fillAndStroke(painter, roundedRectPath(node.rect, 2), c.at(0.9), c.qcolor(), 1);
    }
    for (const auto& node : layout.nodes) {
        if (!node.label.empty()) {
            drawBackedLabel(node.label, node.labelCenter, 11, FontWeight::regular,
                            theme.ink().qcolor(), theme.canvas().qcolor(), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
