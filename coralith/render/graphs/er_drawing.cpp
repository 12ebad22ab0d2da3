#include <cmath>

#include <QPainter>

#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"
#include "coralith/render/shared_edges.h"

namespace coralith::DiagramRenderer {

void drawCardinality(ERDiagram::Cardinality card, Point point, Point toward, const QColor& color,
                     QPainter& painter) {
    const double theta = std::atan2(toward.y - point.y, toward.x - point.x);
    const Point d{std::cos(theta), std::sin(theta)};
    const Point n{-d.y, d.x};
    const auto at = [&](double along, double across) {
        return Point{point.x + along * d.x + across * n.x, point.y + along * d.y + across * n.y};
    };
    QPen pen = solidPen(color, 1.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath marks;
    const auto bar = [&](double along) {
        addPolyline(marks, {at(along, 4.5), at(along, -4.5)}, false);
    };
    const auto circle = [&](double along) {
        marks.addPath(ellipsePath(Rect::centeredAt(at(along, 0), {6, 6})));
    };
    const auto crowsFoot = [&] {
        for (const double toe : {5.0, 0.0, -5.0}) {
            addPolyline(marks, {at(11, 0), at(1, toe)}, false);
        }
    };
    switch (card) {
        case ERDiagram::Cardinality::one:
            bar(6);
            bar(9.5);
            break;
        case ERDiagram::Cardinality::zeroOrOne:
            bar(11);
            circle(5.5);
            break;
        case ERDiagram::Cardinality::oneOrMore:
            crowsFoot();
            bar(14);
            break;
        case ERDiagram::Cardinality::zeroOrMore:
            crowsFoot();
            circle(15);
            break;
    }
    strokePath(painter, marks, pen);
}

void draw(const ERLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const QColor line = theme.ink().at(0.35);
    std::vector<EdgeShaft> shafts;
    for (const auto& edge : layout.edges) {
        shafts.push_back({edge.points, !edge.identifying});
    }
    strokeEdgeShafts(shafts, line, painter);
    drawMarkersAndLabels(
        layout.boxes, layout.edges, layout.size, theme, painter, [&](const ERLayout::Edge& edge) {
            const bool routed = edge.points.size() >= 2;
            drawCardinality(edge.fromCard, edge.start, routed ? edge.points[1] : edge.end, line,
                            painter);
            drawCardinality(edge.toCard, edge.end, routed ? endReference(edge) : edge.start, line,
                            painter);
        });

    const QColor secondary = theme.secondaryTextColor().qcolor();
    const QColor ink = theme.ink().qcolor();
    for (const auto& box : layout.boxes) {
        const Rect& f = box.frame;
        fillAndStroke(painter, roundedRectPath(f, 4), theme.accent().at(0.06), line, 1);
        drawText(box.name, {f.midX(), f.minY() + box.nameHeight / 2}, 12, FontWeight::semibold, ink,
                 painter);
        if (box.attributes.empty()) {
            continue;
        }
        strokeLine(painter, {f.minX(), f.minY() + box.nameHeight},
                   {f.maxX(), f.minY() + box.nameHeight}, solidPen(theme.ink().at(0.18), 1));
        double top = f.minY() + box.nameHeight + 5;
        for (const auto& attribute : box.attributes) {
            const double y = top + box.rowHeight / 2;
            const double typeWidth = measure(attribute.type, 10.5, FontWeight::regular).width;
            drawText(attribute.type, {f.minX() + 12 + typeWidth / 2, y}, 10.5, FontWeight::regular,
                     secondary, painter);
            const double nameLeft = f.minX() + 12 + typeWidth + 8;
            const double nameWidth = measure(attribute.name, 10.5, FontWeight::medium).width;
            drawText(attribute.name, {nameLeft + nameWidth / 2, y}, 10.5, FontWeight::medium, ink,
                     painter);
            const std::string badge = attribute.keyBadge();
            if (!badge.empty()) {
                const double left = f.maxX() - 10 - measure(badge, 10.5, FontWeight::regular).width;
                drawText(badge, {left + measure(badge, 10.5, FontWeight::semibold).width / 2, y},
                         10.5, FontWeight::semibold, secondary, painter);
            }
            top += box.rowHeight;
        }
    }
}

}  // namespace coralith::DiagramRenderer
