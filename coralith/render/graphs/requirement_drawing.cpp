#include <QPainter>

#include "coralith/layout/polyline_measure.h"
#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {
namespace {

void drawRelation(const RequirementLayout::Edge& edge, const DiagramTheme& theme,
                  QPainter& painter) {
    const QColor line = theme.ink().at(0.42);
    QPen pen = solidPen(line, 1);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath path;
    addPolyline(path, edge.points, false);
    strokePath(painter, path, pen);
    // A one-point relation has no arriving segment: its head points along +x.
    const Point tip = edge.points.back();
    const Point prev = edge.points.size() >= 2 ? edge.points[edge.points.size() - 2] : tip;
    fillArrowhead(painter, tip, direction(prev, tip), theme.canvas().qcolor(), line);
}

void drawCard(const RequirementLayout::Box& box, const DiagramTheme& theme, QPainter& painter) {
    const ThemeColor& c = theme.categoricalColor(box.colorIndex);
    const Rect& f = box.frame;
    fillAndStroke(painter, roundedRectPath(f, 6), c.at(box.isElement ? 0.1 : 0.14), c.at(0.6), 1);
    const QColor secondary = theme.secondaryTextColor().qcolor();
    drawText(box.stereotype, {f.midX(), f.minY() + 18}, 9.5, FontWeight::regular, secondary,
             painter);
    drawText(box.name, {f.midX(), f.minY() + 35}, 12.5, FontWeight::semibold, theme.ink().qcolor(),
             painter);
    // The rule stays at the same height with or without detail lines.
    strokeLine(painter, {f.minX() + 11, f.minY() + 49}, {f.maxX() - 11, f.minY() + 49},
               solidPen(theme.hairline().qcolor(), 1));
    double y = f.minY() + 60.5;
    for (const std::string& line : box.detailLines) {
        drawLeftAligned(line, {f.minX() + 11, y}, 10.5, FontWeight::regular, secondary, painter);
        y += 15;
    }
}

}  // namespace

void draw(const RequirementLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    for (const auto& edge : layout.edges) {
        if (!edge.points.empty()) {
            drawRelation(edge, theme, painter);
        }
    }
    for (const auto& box : layout.boxes) {
        drawCard(box, theme, painter);
    }
    for (const auto& edge : layout.edges) {
        if (!edge.points.empty()) {
            drawBackedLabel(edge.label, edge.labelPoint, 10.5, FontWeight::regular,
                            theme.secondaryTextColor().qcolor(), theme.canvas().qcolor(), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
