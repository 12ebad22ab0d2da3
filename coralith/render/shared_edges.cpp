#include "coralith/render/shared_edges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QPainter>

#include "coralith/layout/label_plate.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {
namespace {

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The corner at p1 coming from p0 and leaving towards p2, as a cubic curve between the two
// tangent points of a circle of radius r (Qt has no arc-to-tangent).
void addCorner(QPainterPath& path, Point p0, Point p1, Point p2, double r) {
    const double l1 = distance(p0, p1);
    const double l2 = distance(p1, p2);
    const double cross = (p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x);
    if (r <= 0 || l1 == 0 || l2 == 0 || std::abs(cross) < 1e-9 * l1 * l2) {
        path.lineTo(qt(p1));
        return;
    }
    const Point u1{(p0.x - p1.x) / l1, (p0.y - p1.y) / l1};  // from the corner back
    const Point u2{(p2.x - p1.x) / l2, (p2.y - p1.y) / l2};  // from the corner on
    const double cosine = std::clamp(u1.x * u2.x + u1.y * u2.y, -1.0, 1.0);
    const double half = std::acos(cosine) / 2;  // half the angle between the runs
    const double tangent = r / std::tan(half);
    const double turn = M_PI - 2 * half;
    const double k = 4.0 / 3.0 * std::tan(turn / 4) / std::tan(turn / 2);
    const Point t1{p1.x + u1.x * tangent, p1.y + u1.y * tangent};
    const Point t2{p1.x + u2.x * tangent, p1.y + u2.y * tangent};
    path.lineTo(qt(t1));
    path.cubicTo(qt(Point{t1.x + k * (p1.x - t1.x), t1.y + k * (p1.y - t1.y)}),
                 qt(Point{t2.x + k * (p1.x - t2.x), t2.y + k * (p1.y - t2.y)}), qt(t2));
}

}  // namespace

double cornerRadius(Point previous, Point p, Point next) {
    return std::min({distance(previous, p) / 2, distance(p, next) / 2, 5.0});
}

void appendRoundedPolyline(const Route& input, QPainterPath& path) {
    Route points;
    for (const Point& p : input) {
        if (isFinite(p)) {
            points.push_back(p);
        }
    }
    if (points.size() < 2) {
        return;
    }
    path.moveTo(qt(points.front()));
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        // Far-off points are pulled in before the corner is shaped, as they are drawn.
        const QPointF a = qt(points[i - 1]), b = qt(points[i]), c = qt(points[i + 1]);
        const Point p0{a.x(), a.y()}, p1{b.x(), b.y()}, p2{c.x(), c.y()};
        addCorner(path, p0, p1, p2, cornerRadius(p0, p1, p2));
    }
    path.lineTo(qt(points.back()));
}

void strokeEdgeShafts(const std::vector<EdgeShaft>& edges, const QColor& color, QPainter& painter) {
    for (const bool dashedPass : {false, true}) {
        QPainterPath path;
        bool any = false;
        for (const EdgeShaft& edge : edges) {
            if (edge.dashed != dashedPass) {
                continue;
            }
            any = true;
            if (edge.points.size() >= 2) {
                appendRoundedPolyline(edge.points, path);
            }
        }
        if (!any) {
            continue;
        }
        strokePath(painter, path, dashedPass ? dashedPen(color, 1.0, 4, 3) : solidPen(color, 1.0));
    }
}

Point labelAnchor(const Route& points, std::string_view label, Size bounds,
                  const std::vector<Rect>& obstacles, std::vector<Rect>& placed) {
    const Size plate =
        DiagramLayoutEngine::labelPlateSize(measure(label, 10.5, FontWeight::regular));
    const double w = plate.width;
    const double h = plate.height;
    std::vector<Rect> blocked = obstacles;
    if (!points.empty()) {
        blocked.push_back(Rect::centeredAt(points.front(), {36, 36}));
        blocked.push_back(Rect::centeredAt(points.back(), {36, 36}));
    }
    const Point middle = polylinePoint(points, 0.5);

    struct Candidate {
        Point pt;
        double bias;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1], b = points[i];
        const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (std::abs(a.y - b.y) < 1) {
            candidates.push_back(
                {mid, 0.08 * distance(mid, middle) + 2 * std::max(0.0, w - std::abs(b.x - a.x))});
        } else if (std::abs(a.x - b.x) < 1) {
            const double bias = 0.08 * distance(mid, middle) + 6;
            candidates.push_back({{a.x + w / 2 + 6, mid.y}, bias});
            candidates.push_back({{a.x - w / 2 - 6, mid.y}, bias});
        }
    }
    candidates.push_back({middle, 14});

    const auto clampToCanvas = [&](Point p) {
        return Point{std::clamp(p.x, w / 2, std::max(bounds.width - w / 2, w / 2)),
                     std::clamp(p.y, h / 2, std::max(bounds.height - h / 2, h / 2))};
    };
    Point best = clampToCanvas(middle);
    double bestScore = std::numeric_limits<double>::infinity();
    for (const Candidate& candidate : candidates) {
        const Point p = clampToCanvas(candidate.pt);
        const Rect box = Rect::centeredAt(p, {w, h});
        double score = candidate.bias;
        for (const Rect& obstacle : blocked) {
            score += 4 * sharedArea(box, obstacle.outset(3, 3));
        }
        for (const Rect& label : placed) {
            score += 6 * sharedArea(box, label.outset(4, 4));
        }
        if (score < bestScore) {
            bestScore = score;
            best = p;
        }
    }
    placed.push_back(Rect::centeredAt(best, {w, h}));
    return best;
}

QPainterPath hexagonPath(const Rect& rect) {
    const double i = std::min(0.22 * rect.width, 0.5 * rect.height);
    return polygonPath({{rect.minX(), rect.midY()},
                        {rect.minX() + i, rect.minY()},
                        {rect.maxX() - i, rect.minY()},
                        {rect.maxX(), rect.midY()},
                        {rect.maxX() - i, rect.maxY()},
                        {rect.minX() + i, rect.maxY()}});
}

std::vector<Rect> segmentBoxes(const Route& points) {
    std::vector<Rect> boxes;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1], b = points[i];
        boxes.push_back({std::min(a.x, b.x) - 4, std::min(a.y, b.y) - 4, std::abs(a.x - b.x) + 8,
                         std::abs(a.y - b.y) + 8});
    }
    return boxes;
}

LabelObstacles::LabelObstacles(std::vector<Rect> boxes, const std::vector<Route>& routes)
    : boxes_(std::move(boxes)) {
    for (const Route& route : routes) {
        segments_.push_back(segmentBoxes(route));
    }
}

std::vector<Rect> LabelObstacles::forEdge(std::size_t index) const {
    std::vector<Rect> result = boxes_;
    for (std::size_t other = 0; other < segments_.size(); ++other) {
        if (other != index) {
            result.insert(result.end(), segments_[other].begin(), segments_[other].end());
        }
    }
    return result;
}

void drawEdgeLabel(std::string_view label, const std::optional<Point>& anchor, const Route& points,
                   Size bounds, const std::vector<Rect>& obstacles, std::vector<Rect>& placed,
                   const DiagramTheme& theme, QPainter& painter) {
    if (label.empty()) {
        return;
    }
    const Size box = measure(label, 10.5, FontWeight::regular);
    Point center;
    if (anchor) {
        center = *anchor;
        placed.push_back(Rect::centeredAt(center, box));
    } else {
        center = labelAnchor(points, label, bounds, obstacles, placed);
    }
    fillRect(painter, DiagramLayoutEngine::labelPlate(center, box), theme.canvas().qcolor());
    drawText(label, center, 10.5, FontWeight::regular, theme.secondaryTextColor().qcolor(),
             painter);
}

}  // namespace coralith::DiagramRenderer
