#include "coralith/layout/layered/inner_routes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// Distance kept from obstacles and box sides by the lanes of the search grid.
constexpr double kLane = 7;
// A corner costs as much as this many points of length.
constexpr double kBendCost = 24;
// How far beyond the straight box between its ends a route may wander before the whole
// box is searched.
constexpr double kReach = 90;

enum Heading : int { east, west, south, north };

bool inside(const Rect& r, Point p) {
    return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

// Sorted coordinates with near neighbours (within half a point) merged.
std::vector<double> lanes(std::vector<double> values, double lo, double hi) {
    std::erase_if(values, [&](double v) { return v < lo || v > hi; });
    std::sort(values.begin(), values.end());
    std::vector<double> merged;
    for (const double v : values)
        if (merged.empty() || v - merged.back() > 0.5)
            merged.push_back(v);
    return merged;
}

// The shortest route with few corners over a grid of lanes from `start` to `goal`, arriving
// heading `arrival`; empty when there is none within `area`.
Route searchGrid(Point start, Point goal, Heading arrival, const Rect& area,
                 const std::vector<Rect>& obstacles) {
    std::vector<const Rect*> near;
    std::vector<double> xs{start.x, goal.x, area.minX(), area.maxX()};
    std::vector<double> ys{start.y, goal.y, area.minY(), area.maxY()};
    for (const Rect& o : obstacles) {
        if (o.maxX() < area.minX() || o.minX() > area.maxX() || o.maxY() < area.minY() ||
            o.minY() > area.maxY())
            continue;
        near.push_back(&o);
        xs.insert(xs.end(), {o.minX() - kLane, o.maxX() + kLane});
        ys.insert(ys.end(), {o.minY() - kLane, o.maxY() + kLane});
    }
    const std::vector<double> gx = lanes(std::move(xs), area.minX(), area.maxX());
    const std::vector<double> gy = lanes(std::move(ys), area.minY(), area.maxY());
    const auto indexOf = [](const std::vector<double>& v, double value) {
        return static_cast<std::size_t>(std::min_element(v.begin(), v.end(),
                                                         [&](double a, double b) {
                                                             return std::abs(a - value) <
                                                                    std::abs(b - value);
                                                         }) -
                                        v.begin());
    };
    const std::size_t nx = gx.size(), ny = gy.size();
    const auto cell = [&](std::size_t ix, std::size_t iy) { return iy * nx + ix; };
    // The lanes strictly inside an obstacle form one run of each sorted list.
    std::vector<char> blocked(nx * ny, 0);
    const auto strictlyBetween = [](const std::vector<double>& v, double lo, double hi) {
        const auto first = std::upper_bound(v.begin(), v.end(), lo);
        const auto last = std::lower_bound(first, v.end(), hi);
        return std::pair{static_cast<std::size_t>(first - v.begin()),
                         static_cast<std::size_t>(last - v.begin())};
    };
    // A step between neighbouring lanes that would run into an obstacle (kept 0.5 inside
    // its outline): eastward[cell] for the step from the cell to its east neighbour,
    // southward[cell] for the step to its south neighbour.
    std::vector<char> eastward(nx * ny, 0), southward(nx * ny, 0);
    const auto stepsOver = [](const std::vector<double>& v, double lo, double hi) {
        // Indices i with v[i + 1] > lo and v[i] < hi.
        const auto first = std::upper_bound(v.begin(), v.end(), lo);
        const auto last = std::lower_bound(v.begin(), v.end(), hi);
        const std::size_t from =
            first == v.begin() ? 0 : static_cast<std::size_t>(first - v.begin()) - 1;
        return std::pair{from, static_cast<std::size_t>(last - v.begin())};
    };
    for (const Rect* o : near) {
        const auto [x0, x1] = strictlyBetween(gx, o->minX(), o->maxX());
        const auto [y0, y1] = strictlyBetween(gy, o->minY(), o->maxY());
        for (std::size_t iy = y0; iy < y1; ++iy)
            for (std::size_t ix = x0; ix < x1; ++ix)
                blocked[cell(ix, iy)] = 1;
        const double minX = o->minX() + 0.5, maxX = o->maxX() - 0.5;
        const double minY = o->minY() + 0.5, maxY = o->maxY() - 0.5;
        if (!(minX < maxX && minY < maxY))
            continue;
        const auto [rowFrom, rowTo] = strictlyBetween(gy, minY, maxY);
        const auto [stepFrom, stepTo] = stepsOver(gx, minX, maxX);
        for (std::size_t iy = rowFrom; iy < rowTo; ++iy)
            for (std::size_t ix = stepFrom; ix < std::min(stepTo, nx - 1); ++ix)
                eastward[cell(ix, iy)] = 1;
        const auto [columnFrom, columnTo] = strictlyBetween(gx, minX, maxX);
        const auto [dropFrom, dropTo] = stepsOver(gy, minY, maxY);
        for (std::size_t iy = dropFrom; iy < std::min(dropTo, ny - 1); ++iy)
            for (std::size_t ix = columnFrom; ix < columnTo; ++ix)
                southward[cell(ix, iy)] = 1;
    }
    const std::size_t from = cell(indexOf(gx, start.x), indexOf(gy, start.y));
    const std::size_t to = cell(indexOf(gx, goal.x), indexOf(gy, goal.y));
    blocked[from] = blocked[to] = 0;

    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    std::vector<double> cost(nx * ny * 4, kUnreached);
    std::vector<std::size_t> previous(nx * ny * 4, std::numeric_limits<std::size_t>::max());
    // Searched nearest-first by cost so far plus the straight-line (square) distance left,
    // which no route can beat, so the first arrival that cannot be improved ends the search.
    const double goalX = gx[to % nx], goalY = gy[to / nx];
    const auto remaining = [&](std::size_t c) {
        return std::abs(gx[c % nx] - goalX) + std::abs(gy[c / nx] - goalY);
    };
    using Entry = std::pair<double, std::size_t>;  // estimate, state = cell * 4 + heading
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (int h = 0; h < 4; ++h) {
        cost[from * 4 + static_cast<std::size_t>(h)] = 0;
        open.emplace(remaining(from), from * 4 + static_cast<std::size_t>(h));
    }
    constexpr std::array<int, 4> stepX{1, -1, 0, 0};
    constexpr std::array<int, 4> stepY{0, 0, 1, -1};
    std::size_t reached = std::numeric_limits<std::size_t>::max();
    double best = kUnreached;
    while (!open.empty()) {
        const auto [estimate, state] = open.top();
        open.pop();
        if (estimate >= best)
            break;
        const std::size_t here = state / 4;
        const double c = cost[state];
        if (estimate > c + remaining(here) + 1e-9)
            continue;  // a cheaper way here was found after this entry was queued
        const int heading = static_cast<int>(state % 4);
        if (here == to) {
            const double total = c + (heading == arrival ? 0 : kBendCost);
            if (total < best) {
                best = total;
                reached = state;
            }
            continue;
        }
        const std::size_t ix = here % nx, iy = here / nx;
        for (int h = 0; h < 4; ++h) {
            const long jx = static_cast<long>(ix) + stepX[static_cast<std::size_t>(h)];
            const long jy = static_cast<long>(iy) + stepY[static_cast<std::size_t>(h)];
            if (jx < 0 || jy < 0 || jx >= static_cast<long>(nx) || jy >= static_cast<long>(ny))
                continue;
            const std::size_t there =
                cell(static_cast<std::size_t>(jx), static_cast<std::size_t>(jy));
            if (blocked[there])
                continue;
            const Point a{gx[ix], gy[iy]};
            const Point b{gx[static_cast<std::size_t>(jx)], gy[static_cast<std::size_t>(jy)]};
            const bool intoObstacle = h == east    ? eastward[here]
                                      : h == west  ? eastward[there]
                                      : h == south ? southward[here]
                                                   : southward[there];
            if (intoObstacle)
                continue;
            const double step = std::abs(a.x - b.x) + std::abs(a.y - b.y) +
                                (here != from && h != heading ? kBendCost : 0);
            const std::size_t next = there * 4 + static_cast<std::size_t>(h);
            if (c + step < cost[next]) {
                cost[next] = c + step;
                previous[next] = state;
                open.emplace(c + step + remaining(there), next);
            }
        }
    }
    if (reached == std::numeric_limits<std::size_t>::max())
        return {};
    Route route;
    for (std::size_t state = reached; state != std::numeric_limits<std::size_t>::max();
         state = previous[state]) {
        const std::size_t here = state / 4;
        route.push_back({gx[here % nx], gy[here / nx]});
        if (here == from)
            break;
    }
    std::reverse(route.begin(), route.end());
    route.front() = start;
    route.back() = goal;
    return simplifyCollinear(route);
}

// Where a route from the centre of `node` first leaves it.
Route leavingNode(const Route& route, const Rect& node) {
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const Point a = route[k];
        const Point b = route[k + 1];
        if (inside(node, b))
            continue;
        Point exit = b;
        if (std::abs(a.y - b.y) < 0.5)
            exit.x = b.x >= a.x ? std::min(b.x, node.maxX()) : std::max(b.x, node.minX());
        else
            exit.y = b.y >= a.y ? std::min(b.y, node.maxY()) : std::max(b.y, node.minY());
        exit = inside(node, a) ? exit : a;
        Route rest{exit};
        rest.insert(rest.end(), route.begin() + static_cast<std::ptrdiff_t>(k) + 1, route.end());
        return simplifyCollinear(rest);
    }
    return route;
}

}  // namespace

Route innerRoute(const Rect& node, Point border, const Rect& box,
                 const std::vector<Rect>& obstacles) {
    // The side the border point lies on, and the point a lane inside it.
    const std::array<double, 4> distance{
        std::abs(border.x - box.maxX()), std::abs(border.x - box.minX()),
        std::abs(border.y - box.maxY()), std::abs(border.y - box.minY())};
    const auto side =
        static_cast<Heading>(std::min_element(distance.begin(), distance.end()) - distance.begin());
    Point goal = border;
    switch (side) {
        case east:
            goal.x -= kLane;
            break;
        case west:
            goal.x += kLane;
            break;
        case south:
            goal.y -= kLane;
            break;
        case north:
            goal.y += kLane;
            break;
    }
    const Point start = node.center();
    const Rect room = box.outset(-1, -1);
    // The best route when nothing is in its way: one square corner (or none), its last run
    // arriving square to the side. Any other route is longer or bends more.
    const bool acrossX = side == east || side == west;
    const Point corner = acrossX ? Point{start.x, goal.y} : Point{goal.x, start.y};
    const double lastRun = acrossX ? goal.x - corner.x : goal.y - corner.y;
    const bool headingMatches = (side == east || side == south) ? lastRun > 0 : lastRun < 0;
    const auto free = [&](Point a, Point b) {
        return std::none_of(obstacles.begin(), obstacles.end(),
                            [&](const Rect& o) { return segmentEnters(a, b, o, 0.5); });
    };
    if (headingMatches && free(start, corner) && free(corner, goal)) {
        Route direct = simplifyCollinear({start, corner, goal});
        direct.push_back(border);
        return leavingNode(simplifyCollinear(direct), node);
    }
    const double left = std::max(room.minX(), std::min(start.x, goal.x) - kReach);
    const double top = std::max(room.minY(), std::min(start.y, goal.y) - kReach);
    const double right = std::min(room.maxX(), std::max(start.x, goal.x) + kReach);
    const double bottom = std::min(room.maxY(), std::max(start.y, goal.y) + kReach);
    Route route = searchGrid(start, goal, side, {left, top, right - left, bottom - top}, obstacles);
    if (route.empty())
        route = searchGrid(start, goal, side, room, obstacles);
    if (route.empty()) {
        const bool alongX = side == north || side == south;
        route = {start, alongX ? Point{goal.x, start.y} : Point{start.x, goal.y}, goal};
    }
    route.push_back(border);
    return leavingNode(simplifyCollinear(route), node);
}

}  // namespace coralith::DiagramLayoutEngine
