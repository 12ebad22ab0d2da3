#include "coralith/layout/polyline_measure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace coralith {

Point polylinePoint(const Route& points, double fraction) {
    if (points.empty())
        return {};
    const double f = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    if (!(total > 0))
        return points.front();
    double remaining = total * f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1];
        const Point b = points[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length > 0 && remaining <= length) {
            const double t = remaining / length;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        remaining -= length;
    }
    // Rounding left a sliver of distance past the last segment.
    return points.back();
}

double segmentInsideLength(Point a, Point b, const Rect& rect) {
    // Most segments asked about lie wholly to one side of the rectangle.
    if (std::max(a.x, b.x) < rect.minX() || std::min(a.x, b.x) > rect.maxX() ||
        std::max(a.y, b.y) < rect.minY() || std::min(a.y, b.y) > rect.maxY())
        return 0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Routes are mostly axis-parallel: their length needs no square root.
    const double length = dx == 0 ? std::abs(dy) : dy == 0 ? std::abs(dx) : std::hypot(dx, dy);
    if (!(length > 0))
        return 0;
    // An upright or level segment meets only two of the edges: the same clipping, with the
    // other two edges known to keep all of it.
    if (dx == 0 || dy == 0) {
        const bool upright = dx == 0;
        const double along = upright ? dy : dx;
        const double start = upright ? a.y : a.x;
        const double lo = upright ? rect.minY() : rect.minX();
        const double hi = upright ? rect.maxY() : rect.maxX();
        const double towardLo = (start - lo) / -along;
        const double towardHi = (hi - start) / along;
        const double lower = std::max(0.0, along > 0 ? towardLo : towardHi);
        const double upper = std::min(1.0, along > 0 ? towardHi : towardLo);
        if (lower > upper)
            return 0;
        return length * (upper - lower);
    }
    const std::array<std::array<double, 2>, 4> edges{{
        {-dx, a.x - rect.minX()},
        {dx, rect.maxX() - a.x},
        {-dy, a.y - rect.minY()},
        {dy, rect.maxY() - a.y},
    }};
    double lower = 0;
    double upper = 1;
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            if (q < 0)
                return 0;
            continue;
        }
        const double t = q / p;
        if (p < 0)
            lower = std::max(lower, t);
        else
            upper = std::min(upper, t);
        if (lower > upper)
            return 0;
    }
    return length * (upper - lower);
}

}  // namespace coralith
