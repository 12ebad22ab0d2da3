#include "coralith/layout/layered/route_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace coralith::DiagramLayoutEngine {

std::optional<FlowSpan> freeSpanBetween(const std::vector<FlowSpan>& freeSpans, double a,
                                        double b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    for (const FlowSpan& span : freeSpans) {
        const double start = std::max(lo, span.start);
        const double end = std::min(hi, span.end);
        if (end - start > 0.5)
            return FlowSpan{start, end};
    }
    return std::nullopt;
}

namespace {

// The jog between flow coordinates a and b: at their mid-point moved by the bias, kept
// between them; moved into the free span between them when it would fall outside it.
double jogAt(double a, double b, double jogBias, const std::vector<FlowSpan>& freeSpans) {
    const auto placed = [jogBias](double lo, double hi) {
        return std::min(hi, std::max(lo, (lo + hi) / 2 + jogBias));
    };
    const double jog = placed(std::min(a, b), std::max(a, b));
    const std::optional<FlowSpan> free = freeSpanBetween(freeSpans, a, b);
    if (!free || (jog >= free->start && jog <= free->end))
        return jog;
    return placed(free->start, free->end);
}

}  // namespace

Route routePolyline(const Route& points, bool horizontal, double jogBias,
                    const std::vector<FlowSpan>& freeSpans) {
    if (points.size() < 2)
        return points;
    Route result{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[i + 1];
        if (horizontal) {
            if (std::abs(a.y - b.y) > 0.5) {
                const double x = jogAt(a.x, b.x, jogBias, freeSpans);
                result.push_back({x, a.y});
                result.push_back({x, b.y});
            }
        } else if (std::abs(a.x - b.x) > 0.5) {
            const double y = jogAt(a.y, b.y, jogBias, freeSpans);
            result.push_back({a.x, y});
            result.push_back({b.x, y});
        }
    }
    result.push_back(points.back());
    return simplifyCollinear(result);
}

Point rectBorderPoint(const Rect& rect, Point toward) {
    const Point c = rect.center();
    const double dx = toward.x - c.x;
    const double dy = toward.y - c.y;
    if (std::abs(dx) < 0.0001 && std::abs(dy) < 0.0001)
        return {rect.maxX(), rect.midY()};
    constexpr double kLargest = std::numeric_limits<double>::max();
    const double tx = std::abs(dx) >= 0.0001 ? (rect.width / 2) / std::abs(dx) : kLargest;
    const double ty = std::abs(dy) >= 0.0001 ? (rect.height / 2) / std::abs(dy) : kLargest;
    const double t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

bool segmentsCrossProperly(Point p, Point pEnd, Point q, Point qEnd, double* along) {
    const double rx = pEnd.x - p.x;
    const double ry = pEnd.y - p.y;
    const double sx = qEnd.x - q.x;
    const double sy = qEnd.y - q.y;
    const double denom = rx * sy - ry * sx;
    if (std::abs(denom) <= 1e-9)
        return false;
    const double t = ((q.x - p.x) * sy - (q.y - p.y) * sx) / denom;
    const double u = ((q.x - p.x) * ry - (q.y - p.y) * rx) / denom;
    if (!(t > 1e-6 && t < 0.999999 && u > 1e-6 && u < 0.999999))
        return false;
    if (along)
        *along = t;
    return true;
}

RouteBounds RouteBounds::of(const Route& route) {
    if (route.empty())
        return {};
    RouteBounds box{route.front().x, route.front().y, route.front().x, route.front().y};
    for (const Point& p : route) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

std::vector<Point> routeCrossingPoints(const std::vector<Route>& routes) {
    // Routes whose boxes are apart cannot cross. The pairs whose boxes meet are found by a
    // sweep along x over the routes in the order of their left edges, then measured in
    // route order.
    std::vector<RouteBounds> boxes;
    boxes.reserve(routes.size());
    std::vector<std::size_t> byLeft;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        boxes.push_back(RouteBounds::of(routes[i]));
        if (routes[i].size() >= 2)
            byLeft.push_back(i);
    }
    std::sort(byLeft.begin(), byLeft.end(), [&boxes](std::size_t a, std::size_t b) {
        return boxes[a].minX < boxes[b].minX || (boxes[a].minX == boxes[b].minX && a < b);
    });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t a = 0; a < byLeft.size(); ++a) {
        const RouteBounds& box = boxes[byLeft[a]];
        for (std::size_t b = a + 1; b < byLeft.size() && boxes[byLeft[b]].minX <= box.maxX; ++b)
            if (boxes[byLeft[b]].meets(box))
                pairs.emplace_back(std::minmax(byLeft[a], byLeft[b]));
    }
    std::sort(pairs.begin(), pairs.end());

    std::vector<Point> points;
    for (const auto& [i, j] : pairs) {
        const Route& a = routes[i];
        const Route& b = routes[j];
        for (std::size_t k = 0; k + 1 < a.size(); ++k) {
            const Point p = a[k];
            const Point pEnd = a[k + 1];
            const double loX = std::min(p.x, pEnd.x), hiX = std::max(p.x, pEnd.x);
            const double loY = std::min(p.y, pEnd.y), hiY = std::max(p.y, pEnd.y);
            if (!boxes[j].meets({loX, loY, hiX, hiY}))
                continue;
            for (std::size_t l = 0; l + 1 < b.size(); ++l) {
                const Point q = b[l];
                const Point qEnd = b[l + 1];
                // Segments whose boxes are apart cannot cross.
                if (std::max(q.x, qEnd.x) < loX || std::min(q.x, qEnd.x) > hiX ||
                    std::max(q.y, qEnd.y) < loY || std::min(q.y, qEnd.y) > hiY)
                    continue;
                double t = 0;
                if (segmentsCrossProperly(p, pEnd, q, qEnd, &t))
                    points.push_back({p.x + (pEnd.x - p.x) * t, p.y + (pEnd.y - p.y) * t});
            }
        }
    }
    return points;
}

bool segmentEnters(Point p, Point q, const Rect& r, double inset) {
    const double minX = r.minX() + inset, maxX = r.maxX() - inset;
    const double minY = r.minY() + inset, maxY = r.maxY() - inset;
    return minX < maxX && minY < maxY && std::max(p.x, q.x) > minX && std::min(p.x, q.x) < maxX &&
           std::max(p.y, q.y) > minY && std::min(p.y, q.y) < maxY;
}

Route simplifyCollinear(const Route& points) {
    if (points.size() < 3)
        return points;
    Route result;
    result.reserve(points.size());
    result.push_back(points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Point last = result.back();
        const Point cur = points[i];
        const Point next = points[i + 1];
        const bool sameX = std::abs(last.x - cur.x) < 0.5;
        const bool sameY = std::abs(last.y - cur.y) < 0.5;
        if (sameX && (sameY || std::abs(cur.x - next.x) < 0.5))
            continue;
        if (!sameX && sameY && std::abs(cur.y - next.y) < 0.5)
            continue;
        result.push_back(cur);
    }
    result.push_back(points.back());
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
