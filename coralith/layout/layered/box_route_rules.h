// The rules every way inside a subgraph box keeps, shared by the simple shapes tried first
// and the search over lanes that finds the rest: how far it keeps from obstacles and from the
// lines already drawn, what a corner costs, and where a corner may stand.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "coralith/layout/layered/inner_routes.h"

namespace coralith::DiagramLayoutEngine::box_routes {

// Distance kept from obstacles and box sides by the lanes of the search grid.
inline constexpr double kLane = 7;
// Least distance between a route and the outline of an obstacle it runs beside.
inline constexpr double kClearance = 3;
// Distance between a route and a line already drawn alongside it.
inline constexpr double kRunGap = 8;
// A corner costs as much as this many points of length.
inline constexpr double kBendCost = 24;

// The four headings of a route, east and west (south and north) differing in their last bit.
enum Heading : int { east, west, south, north };

// An obstacle's outline grown by the clearance, as plain bounds.
struct Cleared {
    double minX, minY, maxX, maxY;
    explicit Cleared(const Rect& r)
        : minX(r.minX() - kClearance),
          minY(r.minY() - kClearance),
          maxX(r.maxX() + kClearance),
          maxY(r.maxY() + kClearance) {}
    // Whether the straight piece from `a` to `b` comes into it. A piece is checked against
    // every obstacle in a box and mostly passes wide of it, so the first side that keeps it
    // out ends the check.
    bool entered(Point a, Point b) const {
        return std::max(a.x, b.x) > minX && std::min(a.x, b.x) < maxX &&
               std::max(a.y, b.y) > minY && std::min(a.y, b.y) < maxY;
    }
};

// How many of the `count` items at `items`, in order of `key`, have a key below `x` (with
// `orEqual`, at or below it): where `std::lower_bound` (`std::upper_bound`) would stop. Halved
// with a conditional move rather than a branch, since the lanes and runs of a box are looked
// up many times over and which way each look-up goes is hard for the processor to foresee.
template <bool orEqual, typename T, typename Key>
std::size_t countBelow(const T* items, std::size_t count, double x, Key key) {
    if (count == 0)
        return 0;
    const T* base = items;
    const auto below = [&](const T& item) { return orEqual ? key(item) <= x : key(item) < x; };
    while (count > 1) {
        const std::size_t half = count / 2;
        base = below(base[half]) ? base + half : base;
        count -= half;
    }
    return static_cast<std::size_t>(base - items) + (below(*base) ? 1 : 0);
}

// The same over sorted coordinates.
template <bool orEqual>
std::size_t countBelow(const std::vector<double>& values, double x) {
    return countBelow<orEqual>(values.data(), values.size(), x, [](double v) { return v; });
}

inline bool inside(const Rect& r, Point p) {
    return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

inline bool level(Point a, Point b) {
    return std::abs(a.y - b.y) < 0.5;
}

// Whether the straight piece from `a` to `b` runs along `run` closer than a lane apart, or
// goes on from its end in the same line, where the two would read as one.
inline bool runsAlong(Point a, Point b, const DrawnRun& run) {
    const auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::min(std::max(a0, a1), std::max(b0, b1)) -
               std::max(std::min(a0, a1), std::min(b0, b1));
    };
    if (level(a, b) != level(run.from, run.to))
        return false;
    if (level(a, b))
        return std::abs(a.y - run.from.y) < kRunGap - 0.5 &&
               overlap(a.x, b.x, run.from.x, run.to.x) > 0.5 - kRunGap;
    return std::abs(a.x - run.from.x) < kRunGap - 0.5 &&
           overlap(a.y, b.y, run.from.y, run.to.y) > 0.5 - kRunGap;
}

// Whether the level or upright piece from `a` to `b` runs along the outline of `node`, on it or
// closer than the clearance outside it (and than `within` inside it), where it would read as
// part of the node.
inline bool alongOutline(const Rect& node, Point a, Point b, double within = 0.5) {
    const auto near = [within](double at, double lo, double hi) {
        return (at > lo - kClearance && at < lo + within) ||
               (at > hi - within && at < hi + kClearance);
    };
    const auto overlap = [](double a0, double a1, double lo, double hi) {
        return std::min(std::max(a0, a1), hi) - std::max(std::min(a0, a1), lo) > 0.5;
    };
    if (level(a, b))
        return near(a.y, node.minY(), node.maxY()) &&
               overlap(a.x, b.x, node.minX() - kClearance, node.maxX() + kClearance);
    return near(a.x, node.minX(), node.maxX()) &&
           overlap(a.y, b.y, node.minY() - kClearance, node.maxY() + kClearance);
}

// Whether a corner at `p` would leave less than the least end run out of `node`: beyond its
// border but short of that run. Corners inside the node are hidden and allowed.
inline bool tooCloseForCorner(const Rect& node, Point p) {
    return inside(node.outset(minimumEndRun - 0.5, minimumEndRun - 0.5), p) &&
           !inside(node.outset(-0.5, -0.5), p);
}

}  // namespace coralith::DiagramLayoutEngine::box_routes
