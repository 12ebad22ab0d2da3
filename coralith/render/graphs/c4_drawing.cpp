#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {
namespace {

void drawRelationLine(const C4Layout::Edge& edge, const DiagramTheme& theme, QPainter& painter) {
    if (edge.points.size() < 2) {
        return;
    }
    QPen pen = solidPen(theme.ink().at(0.5), 1);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath path;
    addPolyline(path, edge.points, false);
    strokePath(painter, path, pen);
    const Point tip = edge.points.back();
    const Point prev = edge.points[edge.points.size() - 2];
    fillPath(painter, arrowheadPath(tip, direction(prev, tip)), theme.ink().at(1.0));
    if (edge.bothWays) {
        const Point tail = edge.points.front();
        fillPath(painter, arrowheadPath(tail, direction(edge.points[1], tail)),
                 theme.ink().at(1.0));
    }
}

void drawBox(const C4Layout::Box& box, const DiagramTheme& theme, QPainter& painter) {
    const ThemeColor& c = theme.categoricalColor(box.colorIndex);
    const Rect& f = box.frame;
    const QPainterPath outline = roundedRectPath(f, 6);
    fillPath(painter, outline, c.at(box.external ? 0.06 : 0.14));
    strokePath(painter, outline,
               box.external ? dashedPen(c.at(0.45), 1, 4, 3) : solidPen(c.at(0.65), 1));
    if (box.isPerson) {
        // The head straddles the top edge.
        fillPath(painter, ellipsePath({f.midX() - 7, f.minY() - 8, 14, 14}), c.at(0.85));
    }
    const QColor secondary = theme.secondaryTextColor().qcolor();
    drawText(box.stereotype, {f.midX(), f.minY() + 16.5}, 9.5, FontWeight::regular, secondary,
             painter);
    double top = f.minY() + 26;
    for (const std::string& line : box.titleLines) {
        drawText(line, {f.midX(), top + 8}, 12, FontWeight::semibold, theme.ink().qcolor(),
                 painter);
        top += 16;  // an empty line still takes its place
    }
    if (box.detailLines.empty()) {
        return;
    }
    top += 4;
    for (const std::string& line : box.detailLines) {
        drawText(line, {f.midX(), top + 6.5}, 10, FontWeight::regular, secondary, painter);
        top += 13;
    }
}

}  // namespace

void draw(const C4Layout& layout, const DiagramTheme& theme, QPainter& painter) {
    drawChartTitle(layout.title, layout.size, theme, painter);
    for (const auto& edge : layout.edges) {
        drawRelationLine(edge, theme, painter);
    }
    for (const auto& box : layout.boxes) {
        drawBox(box, theme, painter);
    }
    for (const auto& edge : layout.edges) {
        if (edge.label) {
            drawBackedLabel(*edge.label, edge.labelPoint, 10.5, FontWeight::regular,
                            theme.secondaryTextColor().qcolor(), theme.canvas().qcolor(), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
