#include <algorithm>

#include <QPainter>

#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

QPainterPath mindmapBranchPath(Point from, Point to) {
    QPainterPath path;
    if (!isFinite(from) || !isFinite(to)) {
        return path;
    }
    const double d = std::max(8.0, (to.x - from.x) / 2);
    path.moveTo(qt(from));
    path.cubicTo(qt(Point{from.x + d, from.y}), qt(Point{to.x - d, to.y}), qt(to));
    return path;
}

void draw(const MindmapLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    for (const auto& edge : layout.edges) {
        QPen pen = solidPen(theme.categoricalColor(edge.colorIndex).at(0.55), 2);
        pen.setCapStyle(Qt::RoundCap);
        strokePath(painter, mindmapBranchPath(edge.from, edge.to), pen);
    }
    for (const auto& node : layout.nodes) {
        if (node.depth == 0) {
            const MindmapRootOutline outline = mindmapRootOutline(layout.rootShape, node.frame);
            const QPainterPath path = outline.ellipse ? ellipsePath(node.frame)
                                      : outline.points.empty()
                                          ? roundedRectPath(node.frame, outline.radius)
                                          : polygonPath(outline.points);
            fillPath(painter, path, theme.accent().qcolor());
            drawText(node.label, node.frame.center(), 10.5, FontWeight::semibold, Qt::white,
                     painter);
            continue;
        }
        const ThemeColor& c = theme.categoricalColor(node.colorIndex);
        fillPath(painter, roundedRectPath(node.frame, 7), c.at(0.16));
        strokePath(painter, roundedRectPath(node.frame.outset(-0.5, -0.5), 7),
                   solidPen(c.at(0.5), 1));
        drawText(node.label, node.frame.center(), 10.5, FontWeight::regular, theme.ink().qcolor(),
                 painter);
    }
}

}  // namespace coralith::DiagramRenderer
