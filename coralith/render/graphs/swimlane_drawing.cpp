#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

QPainterPath swimlaneNodePath(Flowchart::NodeShape shape, const Rect& f) {
    using Shape = Flowchart::NodeShape;
    switch (shape) {
        case Shape::rounded:
            return roundedRectPath(f, 8);
        case Shape::stadium:
            return roundedRectPath(f, std::abs(f.height) / 2);
        case Shape::diamond:
            return diamondPath(f);
        case Shape::circle:
        case Shape::doubleCircle:
            return ellipsePath(f);
        case Shape::rectangle:
        case Shape::cylinder:
        case Shape::hexagon:
        case Shape::subroutine:
        case Shape::stateStart:
        case Shape::stateEnd:
            break;
    }
    return roundedRectPath(f, 3);
}

namespace {

void drawLane(const SwimlaneLayout::Lane& lane, int index, const DiagramTheme& theme,
              QPainter& painter) {
    fillRect(painter, lane.band, theme.categoricalColor(index).at(0.07));
    strokeRect(painter, lane.band, solidPen(theme.hairline().qcolor(), 1));
    drawRotated(lane.label, {lane.band.minX() + 12, lane.band.midY()}, 10, FontWeight::semibold,
                theme.secondaryTextColor().qcolor(), painter);
}

void drawEdge(const SwimlaneLayout::Edge& edge, const DiagramTheme& theme, QPainter& painter) {
    const QColor line = theme.secondaryTextColor().at(0.75);
    // The pen lives only for this stroke, so a dash never reaches the heads or later edges.
    QPainterPath path;
    addPolyline(path, edge.points, false);
    strokePath(painter, path, edge.dashed ? dashedPen(line, 1.2, 4, 3) : solidPen(line, 1.2));
    if (edge.points.size() >= 2) {
        const Point tip = edge.points.back();
        const Point prev = edge.points[edge.points.size() - 2];
        fillArrowhead(painter, tip, direction(prev, tip), theme.canvas().qcolor(), line);
    }
    if (edge.label && edge.labelCenter) {
        drawBackedLabel(*edge.label, *edge.labelCenter, 10.5, FontWeight::regular,
                        theme.secondaryTextColor().qcolor(), theme.canvas().qcolor(), painter);
    }
}

}  // namespace

void draw(const SwimlaneLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    for (std::size_t i = 0; i < layout.lanes.size(); ++i) {
        drawLane(layout.lanes[i], static_cast<int>(i), theme, painter);
    }
    for (const auto& edge : layout.edges) {
        drawEdge(edge, theme, painter);
    }
    for (const auto& node : layout.nodes) {
        fillAndStroke(painter, swimlaneNodePath(node.shape, node.frame), theme.accent().at(0.1),
                      theme.accent().at(0.75), 1.2);
        drawText(node.label, node.frame.center(), 12, FontWeight::regular, theme.ink().qcolor(),
                 painter);
    }
}

}  // namespace coralith::DiagramRenderer
