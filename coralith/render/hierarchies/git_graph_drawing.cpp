#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>
#include <QTransform>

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

constexpr double kCommitPitch = 46;

bool isVertical(const GitGraphLayout::Edge& e) {
    return std::abs(e.from.x - e.to.x) < 0.5 && std::abs(e.from.y - e.to.y) >= 0.5;
}

bool isHorizontal(const GitGraphLayout::Edge& e) {
    return std::abs(e.from.y - e.to.y) < 0.5;
}

// At most one commit pitch of the run, in the run's direction.
double laneChangeWidth(double run) {
    return std::copysign(std::min(kCommitPitch, std::abs(run)), run);
}

void drawTag(const GitGraphLayout& layout, const std::string& tag, Point center,
             const DiagramTheme& theme, QPainter& painter) {
    // The pill is sized from the regular weight; the tag is then set in medium.
    const Rect pill = gitTagBadge(layout, center, measure(tag, 8.5, FontWeight::regular).width);
    fillPath(painter, roundedRectPath(pill, 3), theme.accent().at(0.16));
    drawText(tag, pill.center(), 8.5, FontWeight::medium, theme.ink().qcolor(), painter);
}

}  // namespace

std::vector<GitConnector> gitConnectors(const std::vector<GitGraphLayout::Edge>& edges) {
    std::vector<GitConnector> connectors;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto& first = edges[i];
        if (i + 1 < edges.size()) {
            const auto& second = edges[i + 1];
            const bool corner = first.to == second.from && first.colorIndex == second.colorIndex;
            // A leg at the parent, then the run along the child's lane: the lane change
            // leaves the parent and reaches the lane within one pitch.
            if (corner && isVertical(first) && isHorizontal(second) &&
                second.to.x != second.from.x) {
                const Point reached{first.from.x + laneChangeWidth(second.to.x - first.from.x),
                                    second.to.y};
                QPainterPath path = gitConnectorPath(first.from, reached);
                path.lineTo(qt(second.to));
                connectors.push_back({std::move(path), first.colorIndex});
                ++i;
                continue;
            }
            // A run along the parent's lane, then the leg at the child: the change ends there.
            if (corner && isHorizontal(first) && isVertical(second) && first.to.x != first.from.x) {
                const Point left{second.to.x - laneChangeWidth(second.to.x - first.from.x),
                                 first.from.y};
                QPainterPath path;
                addPolyline(path, {first.from, left}, false);
                path.connectPath(gitConnectorPath(left, second.to));
                connectors.push_back({std::move(path), first.colorIndex});
                ++i;
                continue;
            }
        }
        connectors.push_back({gitConnectorPath(first.from, first.to), first.colorIndex});
    }
    return connectors;
}

namespace {

// The connectors of a vertical graph are those of the graph turned on its side (x and y
// swapped), turned back.
std::vector<GitConnector> connectors(const GitGraphLayout& layout) {
    if (!layout.vertical) {
        return gitConnectors(layout.edges);
    }
    std::vector<GitGraphLayout::Edge> turned = layout.edges;
    for (auto& edge : turned) {
        edge.from = {edge.from.y, edge.from.x};
        edge.to = {edge.to.y, edge.to.x};
    }
    const QTransform swapAxes(0, 1, 1, 0, 0, 0);
    std::vector<GitConnector> result = gitConnectors(turned);
    for (auto& connector : result) {
        connector.path = swapAxes.map(connector.path);
    }
    return result;
}

}  // namespace

void draw(const GitGraphLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    for (const auto& connector : connectors(layout)) {
        QPen pen = solidPen(theme.categoricalColor(connector.colorIndex).at(0.8), 2.5);
        pen.setCapStyle(Qt::RoundCap);
        strokePath(painter, connector.path, pen);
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
            drawTag(layout, *commit.tag, p, theme, painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
