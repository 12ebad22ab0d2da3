#include <cmath>

#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

QPainterPath gitConnectorPath(Point from, Point to) {
    QPainterPath path;
    if (!isFinite(from) || !isFinite(to)) {
        return path;
    }
    path.moveTo(qt(from));
    if (std::abs(from.y - to.y) >= 0.5) {
        const double d = (to.x - from.x) / 2;
        path.cubicTo(qt(Point{from.x + d, from.y}), qt(Point{to.x - d, to.y}), qt(to));
    } else {
        path.lineTo(qt(to));
    }
    return path;
}

namespace {

void drawTag(const std::string& tag, Point center, const DiagramTheme& theme, QPainter& painter) {
    // The pill is sized from the regular weight; the tag is then set in medium.
    const double w = measure(tag, 8.5, FontWeight::regular).width;
    const Rect pill{center.x - w / 2 - 4, center.y - 21, w + 8, 13};
    fillPath(painter, roundedRectPath(pill, 3), theme.accent().at(0.16));
    drawText(tag, pill.center(), 8.5, FontWeight::medium, theme.ink().qcolor(), painter);
}

}  // namespace

void draw(const GitGraphLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    for (const auto& edge : layout.edges) {
        QPen pen = solidPen(theme.categoricalColor(edge.colorIndex).at(0.8), 2.5);
        pen.setCapStyle(Qt::RoundCap);
        strokePath(painter, gitConnectorPath(edge.from, edge.to), pen);
    }
    for (const auto& lane : layout.laneLabels) {
        drawLeftAligned(lane.name, lane.point, 10.5, FontWeight::semibold,
                        theme.categoricalColor(lane.colorIndex).qcolor(), painter);
    }
    for (const auto& commit : layout.commits) {
        const Point p = commit.center;
        const double r = commit.isMerge ? 5.5 : 6.5;
        fillPath(painter, ellipsePath(Rect::centeredAt(p, {2 * r, 2 * r})),
                 theme.categoricalColor(commit.colorIndex).qcolor());
        if (commit.isMerge) {
            fillPath(painter, ellipsePath(Rect::centeredAt(p, {5, 5})), theme.canvas().qcolor());
        }
        if (commit.label && commit.labelCenter) {
            drawText(*commit.label, *commit.labelCenter, 8.5, FontWeight::regular,
                     theme.secondaryTextColor().qcolor(), painter);
        }
        if (commit.tag) {
            drawTag(*commit.tag, p, theme, painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
