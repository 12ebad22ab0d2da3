#include <algorithm>
#include <cmath>

#include <QPainter>

#include "coralith/layout/label_plate.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"
#include "coralith/render/shared_edges.h"

namespace coralith::DiagramRenderer {
namespace {

using Shape = Flowchart::NodeShape;

struct Arrowhead {
    Point tip;
    Point from;
};

QPainterPath nodeOutline(const FlowchartLayout::PlacedNode& node) {
    const Rect& f = node.frame;
    switch (node.shape) {
        case Shape::rectangle:
        case Shape::subroutine:
            return roundedRectPath(f, 4);
        case Shape::rounded:
            return roundedRectPath(f, 8);
        case Shape::stadium:
            return roundedRectPath(f, f.height / 2);
        case Shape::diamond:
            return diamondPath(f);
        case Shape::circle:
        case Shape::doubleCircle:
            return ellipsePath(f);
        case Shape::hexagon:
            return hexagonPath(f);
        case Shape::cylinder:
        case Shape::stateStart:
        case Shape::stateEnd:
            break;
    }
    return windingPath();
}

void drawNode(const FlowchartLayout::PlacedNode& node, const DiagramTheme& theme,
              const QColor& fill, const QColor& stroke, QPainter& painter) {
    const Rect& f = node.frame;
    if (!isFinite(f)) {
        return;
    }
    const QColor marker = theme.ink().at(0.75);
    switch (node.shape) {
        case Shape::stateStart:
            fillPath(painter, ellipsePath(f), marker);
            return;
        case Shape::stateEnd:
            strokePath(painter, ellipsePath(f.outset(-1, -1)), solidPen(marker, 1.0));
            fillPath(painter, ellipsePath(f.outset(-4.5, -4.5)), marker);
            return;
        case Shape::cylinder: {
            drawCylinder(f, fill, stroke, painter);
            drawText(node.label, {f.midX(), f.midY() + cylinderCap(f) / 2}, 12, FontWeight::medium,
                     theme.ink().qcolor(), painter);
            return;
        }
        default:
            break;
    }
    fillAndStroke(painter, nodeOutline(node), fill, stroke, 1.0);
    if (node.shape == Shape::doubleCircle) {
        const double gap = DiagramLayoutEngine::doubleCircleGap;
        strokePath(painter, ellipsePath(f.outset(-gap, -gap)), solidPen(stroke, 1.0));
    }
    if (node.shape == Shape::subroutine) {
        const double i = std::min(0.25 * f.width, 6.0);
        QPainterPath rules;
        addPolyline(rules, {{f.minX() + i, f.minY()}, {f.minX() + i, f.maxY()}}, false);
        addPolyline(rules, {{f.maxX() - i, f.minY()}, {f.maxX() - i, f.maxY()}}, false);
        strokePath(painter, rules, solidPen(stroke, 1.0));
    }
    drawText(node.label, f.center(), 12, FontWeight::medium, theme.ink().qcolor(), painter);
}

}  // namespace

void draw(const FlowchartLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const QColor edgeColor = theme.ink().at(0.35);
    const QColor canvas = theme.canvas().qcolor();

    std::vector<FlowchartLayout::Container> containers = layout.containers;
    std::stable_sort(containers.begin(), containers.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
    for (const auto& container : containers) {
        const QColor fill = theme.ink().at(0.04 + 0.03 * std::clamp(container.depth, 0, 3));
        fillAndStroke(painter, roundedRectPath(container.frame, 6), fill, theme.ink().at(0.28),
                      1.0);
        if (!container.label.empty()) {
            // The first line stands at the title's place; more lines go on below it.
            const double below = (measure(container.label, 11, FontWeight::semibold).height -
                                  measure(" ", 11, FontWeight::semibold).height) /
                                 2;
            drawText(container.label,
                     {container.frame.midX(),
                      container.frame.minY() + DiagramLayoutEngine::containerTitleMiddle + below},
                     11, FontWeight::semibold, theme.ink().at(0.75), painter);
        }
    }

    std::vector<EdgeShaft> solid, dashed;
    std::vector<Arrowhead> heads;
    for (const auto& edge : layout.edges) {
        Route points = edge.points;
        if (points.size() >= 2 && edge.hasArrow) {
            const Point last = points.back();
            const Point prev = points[points.size() - 2];
            const Point d{last.x - prev.x, last.y - prev.y};
            const double length = std::max(std::hypot(d.x, d.y), 0.001);
            points.back() = {last.x - 3 * d.x / length, last.y - 3 * d.y / length};
            heads.push_back({points.back(), prev});
        }
        if (points.size() >= 2 && edge.backArrow) {
            heads.push_back({points[0], points[1]});
        }
        (edge.dashed ? dashed : solid).push_back({std::move(points), edge.dashed});
    }
    std::vector<EdgeShaft> shafts = std::move(solid);
    shafts.insert(shafts.end(), dashed.begin(), dashed.end());
    strokeEdgeShafts(shafts, edgeColor, painter);

    for (const Arrowhead& head : heads) {
        fillArrowhead(painter, head.tip,
                      std::atan2(head.tip.y - head.from.y, head.tip.x - head.from.x), canvas,
                      edgeColor);
    }

    for (const auto& edge : layout.edges) {
        if (!edge.label || edge.label->empty()) {
            continue;
        }
        const Point center = edge.labelPoint ? *edge.labelPoint : polylinePoint(edge.points, 0.5);
        const Size box = measure(*edge.label, 10.5, FontWeight::regular);
        fillRect(painter, DiagramLayoutEngine::labelPlate(center, box), canvas);
        drawText(*edge.label, center, 10.5, FontWeight::regular,
                 theme.secondaryTextColor().qcolor(), painter);
    }

    const QColor nodeFill = theme.accent().at(0.06);
    for (const auto& node : layout.nodes) {
        drawNode(node, theme, nodeFill, edgeColor, painter);
    }
}

}  // namespace coralith::DiagramRenderer
