#include "coralith/layout/layered/inner_routes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// Distance kept from obstacles and box sides by the lanes of the search grid.
constexpr double kLane = 7;
// Least distance between a route and the outline of an obstacle it runs beside.
constexpr double kClearance = 3;
// Distance between a route and a line already drawn alongside it.
constexpr double kRunGap = 8;
// A corner costs as much as this many points of length.
constexpr double kBendCost = 24;

enum Heading : int { east, west, south, north };

// An obstacle's outline grown by the clearance, as plain bounds.
struct Cleared {
    double minX, minY, maxX, maxY;
    explicit Cleared(const Rect& r)
        : minX(r.minX() - kClearance),
          minY(r.minY() - kClearance),
          maxX(r.maxX() + kClearance),
          maxY(r.maxY() + kClearance) {}
    // Whether the straight piece from `a` to `b` comes into it.
    bool entered(Point a, Point b) const {
        return std::max(a.x, b.x) > minX && std::min(a.x, b.x) < maxX &&
               std::max(a.y, b.y) > minY && std::min(a.y, b.y) < maxY;
    }
};

bool inside(const Rect& r, Point p) {
    return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
}

bool level(Point a, Point b) {
    return std::abs(a.y - b.y) < 0.5;
}

// Whether the straight piece from `a` to `b` runs along `run` closer than a lane apart, or
// goes on from its end in the same line, where the two would read as one.
bool runsAlong(Point a, Point b, const DrawnRun& run) {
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

// Whether a corner at `p` would leave less than the least end run out of `node`: beyond its
// border but short of that run. Corners inside the node are hidden and allowed.
bool tooCloseForCorner(const Rect& node, Point p) {
    return inside(node.outset(minimumEndRun - 0.5, minimumEndRun - 0.5), p) &&
           !inside(node.outset(-0.5, -0.5), p);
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

// The fewest corners a route heading `h` still needs to reach a goal `dx`, `dy` lanes away
// and arrive there heading `arrival` (a turn about counts as one corner, as the search
// counts it). A bound the search never beats, so it may aim by it.
int cornersLeft(long dx, long dy, Heading h, Heading arrival) {
    if (dx == 0 && dy == 0)
        return h == arrival ? 0 : 1;
    const auto along = [&](Heading d) {
        return d == east ? dx : d == west ? -dx : d == south ? dy : -dy;
    };
    const long side = (h == east || h == west) ? dy : dx;
    if (h == arrival)
        return side == 0 && along(h) > 0 ? 0 : 2;
    const bool turnAbout = (h == east || h == west) == (arrival == east || arrival == west);
    if (turnAbout)
        return side == 0 && along(h) < 0 ? 1 : 2;
    return along(h) >= 0 && along(arrival) > 0 ? 1 : 2;
}

// The shortest route with few corners over a grid of lanes from `start` (the centre of
// `node`) to `goal`, arriving heading `arrival`, leaving the node with a run of `endRun`
// before any corner; empty when there is none within `area`.
Route searchGrid(const Rect& node, Point start, Point goal, Heading arrival, const Rect& area,
                 const std::vector<Rect>& obstacles, const std::vector<DrawnRun>& drawn,
                 std::size_t line, double endRun, RouteSearchTables& tables) {
    const auto overlapsArea = [&](double minX, double minY, double maxX, double maxY) {
        return !(maxX < area.minX() || minX > area.maxX() || maxY < area.minY() ||
                 minY > area.maxY());
    };
    std::vector<const Rect*> near;
    std::vector<const DrawnRun*> nearRuns;
    std::vector<double> xs{
        start.x, goal.x, area.minX(), area.maxX(), node.minX() - endRun, node.maxX() + endRun};
    std::vector<double> ys{
        start.y, goal.y, area.minY(), area.maxY(), node.minY() - endRun, node.maxY() + endRun};
    for (const Rect& o : obstacles) {
        if (!overlapsArea(o.minX(), o.minY(), o.maxX(), o.maxY()))
            continue;
        near.push_back(&o);
        xs.insert(xs.end(), {o.minX() - kLane, o.maxX() + kLane});
        ys.insert(ys.end(), {o.minY() - kLane, o.maxY() + kLane});
    }
    for (const DrawnRun& run : drawn) {
        if (run.line == line ||
            !overlapsArea(std::min(run.from.x, run.to.x), std::min(run.from.y, run.to.y),
                          std::max(run.from.x, run.to.x), std::max(run.from.y, run.to.y)))
            continue;
        nearRuns.push_back(&run);
    }
    // A drawn run that takes one of these lanes gets lanes beside it, a run's gap away, for
    // the routes it keeps off its own; other runs leave the lanes as they are.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const std::size_t baseX = xs.size(), baseY = ys.size();
    const auto takesLane = [](const std::vector<double>& lanes, std::size_t base, double at) {
        const auto end = lanes.begin() + static_cast<std::ptrdiff_t>(base);
        const auto it = std::lower_bound(lanes.begin(), end, at - (kRunGap - 0.5));
        return it != end && *it < at + (kRunGap - 0.5);
    };
    for (const DrawnRun* run : nearRuns) {
        if (level(run->from, run->to)) {
            if (takesLane(ys, baseY, run->from.y))
                ys.insert(ys.end(), {run->from.y - kRunGap, run->from.y + kRunGap});
        } else if (takesLane(xs, baseX, run->from.x)) {
            xs.insert(xs.end(), {run->from.x - kRunGap, run->from.x + kRunGap});
        }
    }
    std::vector<double> gx = lanes(std::move(xs), area.minX(), area.maxX());
    std::vector<double> gy = lanes(std::move(ys), area.minY(), area.maxY());
    const auto indexOf = [](const std::vector<double>& v, double value) {
        return static_cast<std::size_t>(std::min_element(v.begin(), v.end(),
                                                         [&](double a, double b) {
                                                             return std::abs(a - value) <
                                                                    std::abs(b - value);
                                                         }) -
                                        v.begin());
    };
    // The ends lie on their lanes exactly, so the route meets them square.
    for (const Point end : {start, goal}) {
        gx[indexOf(gx, end.x)] = end.x;
        gy[indexOf(gy, end.y)] = end.y;
    }
    const std::size_t nx = gx.size(), ny = gy.size();
    const auto cell = [&](std::size_t ix, std::size_t iy) { return iy * nx + ix; };
    // What is shut in each cell: the cell itself, lying strictly inside an obstacle, and the
    // steps to its east and south neighbours, running into an obstacle or closer than the
    // clearance along its outline, or along a drawn line.
    constexpr unsigned char kBlocked = 1, kEastShut = 2, kSouthShut = 4;
    std::vector<unsigned char>& cells = tables.cells;
    cells.assign(nx * ny, 0);
    // The lanes strictly inside an obstacle form one run of each sorted list.
    const auto strictlyBetween = [](const std::vector<double>& v, double lo, double hi) {
        const auto first = std::upper_bound(v.begin(), v.end(), lo);
        const auto last = std::lower_bound(first, v.end(), hi);
        return std::pair{static_cast<std::size_t>(first - v.begin()),
                         static_cast<std::size_t>(last - v.begin())};
    };
    const auto stepsOver = [](const std::vector<double>& v, double lo, double hi) {
        // Indices i with v[i + 1] > lo and v[i] < hi.
        const auto first = std::upper_bound(v.begin(), v.end(), lo);
        const auto last = std::lower_bound(v.begin(), v.end(), hi);
        const std::size_t from =
            first == v.begin() ? 0 : static_cast<std::size_t>(first - v.begin()) - 1;
        return std::pair{from, static_cast<std::size_t>(last - v.begin())};
    };
    const auto shut = [&](std::pair<std::size_t, std::size_t> rows,
                          std::pair<std::size_t, std::size_t> columns, unsigned char what) {
        for (std::size_t iy = rows.first; iy < rows.second; ++iy)
            for (std::size_t ix = columns.first; ix < columns.second; ++ix)
                cells[cell(ix, iy)] |= what;
    };
    const auto shutEast = [&](std::pair<std::size_t, std::size_t> rows,
                              std::pair<std::size_t, std::size_t> steps) {
        shut(rows, {steps.first, std::min(steps.second, nx - 1)}, kEastShut);
    };
    const auto shutSouth = [&](std::pair<std::size_t, std::size_t> columns,
                               std::pair<std::size_t, std::size_t> steps) {
        shut({steps.first, std::min(steps.second, ny - 1)}, columns, kSouthShut);
    };
    for (const Rect* o : near) {
        shut(strictlyBetween(gy, o->minY(), o->maxY()), strictlyBetween(gx, o->minX(), o->maxX()),
             kBlocked);
        const double minX = o->minX() - kClearance, maxX = o->maxX() + kClearance;
        const double minY = o->minY() - kClearance, maxY = o->maxY() + kClearance;
        shutEast(strictlyBetween(gy, minY, maxY), stepsOver(gx, minX, maxX));
        shutSouth(strictlyBetween(gx, minX, maxX), stepsOver(gy, minY, maxY));
    }
    constexpr double kNear = kRunGap - 0.5;
    for (const DrawnRun* run : nearRuns) {
        if (level(run->from, run->to)) {
            const auto [lo, hi] = std::minmax(run->from.x, run->to.x);
            shutEast(strictlyBetween(gy, run->from.y - kNear, run->from.y + kNear),
                     stepsOver(gx, lo - kNear, hi + kNear));
        } else {
            const auto [lo, hi] = std::minmax(run->from.y, run->to.y);
            shutSouth(strictlyBetween(gx, run->from.x - kNear, run->from.x + kNear),
                      stepsOver(gy, lo - kNear, hi + kNear));
        }
    }
    const std::size_t from = cell(indexOf(gx, start.x), indexOf(gy, start.y));
    const std::size_t to = cell(indexOf(gx, goal.x), indexOf(gy, goal.y));
    cells[from] &= static_cast<unsigned char>(~kBlocked);
    cells[to] &= static_cast<unsigned char>(~kBlocked);
    // Whether the step from cell `here` heading `h` to its neighbour `there` is shut.
    const auto stepShut = [&](std::size_t here, std::size_t there, int h) {
        return h == east    ? (cells[here] & kEastShut) != 0
               : h == west  ? (cells[there] & kEastShut) != 0
               : h == south ? (cells[here] & kSouthShut) != 0
                            : (cells[there] & kSouthShut) != 0;
    };

    constexpr std::array<int, 4> stepX{1, -1, 0, 0};
    constexpr std::array<int, 4> stepY{0, 0, 1, -1};
    // The last step into the goal, heading `arrival`, must be free, or no route is.
    {
        const long px = static_cast<long>(to % nx) - stepX[static_cast<std::size_t>(arrival)];
        const long py = static_cast<long>(to / nx) - stepY[static_cast<std::size_t>(arrival)];
        if (px < 0 || py < 0 || px >= static_cast<long>(nx) || py >= static_cast<long>(ny))
            return {};
        const std::size_t before = cell(static_cast<std::size_t>(px), static_cast<std::size_t>(py));
        if (stepShut(before, to, arrival) || (cells[before] & kBlocked) != 0)
            return {};
    }

    // The length of the shortest way to the goal from each cell round what is shut, corners
    // and headings aside: a bound on the cost left that knows the obstacles, so the search
    // does not spread over the side of a wide box that faces away from the goal. It is worked
    // out from the goal toward the start, nearest first by the length so far plus the square
    // distance still to go, until the start is reached at `toStart`. A cell taken by then has
    // its length; any other lies at least `toStart` less its square distance to the start.
    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    const auto squareToStart = [&](std::size_t c) {
        return std::abs(gx[c % nx] - start.x) + std::abs(gy[c / nx] - start.y);
    };
    std::vector<double>& way = tables.way;
    std::vector<unsigned char>& taken = tables.taken;
    way.assign(nx * ny, kUnreached);
    taken.assign(nx * ny, 0);
    std::vector<RouteSearchEntry>& open = tables.open;
    open.clear();
    way[to] = 0;
    open.push_back({squareToStart(to), 0, static_cast<std::uint32_t>(to)});
    double toStart = kUnreached;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>{});
        const RouteSearchEntry top = open.back();
        open.pop_back();
        const std::size_t there = top.state;
        if (taken[there])
            continue;
        taken[there] = 1;
        if (there == from) {
            toStart = way[there];
            break;
        }
        if (there != to && (cells[there] & kBlocked) != 0)
            continue;
        const std::size_t jx = there % nx, jy = there / nx;
        for (int h = 0; h < 4; ++h) {
            // The cell a step heading `h` comes from.
            const std::size_t ix =
                jx - static_cast<std::size_t>(stepX[static_cast<std::size_t>(h)]);
            const std::size_t iy =
                jy - static_cast<std::size_t>(stepY[static_cast<std::size_t>(h)]);
            if (ix >= nx || iy >= ny)
                continue;
            const std::size_t here = cell(ix, iy);
            if (taken[here] || stepShut(here, there, h))
                continue;
            const double length =
                way[there] + std::abs(gx[ix] - gx[jx]) + std::abs(gy[iy] - gy[jy]);
            if (length < way[here]) {
                way[here] = length;
                open.push_back(
                    {length + squareToStart(here), length, static_cast<std::uint32_t>(here)});
                std::push_heap(open.begin(), open.end(), std::greater<>{});
            }
        }
    }
    // Not even a way that may turn anywhere reaches the start.
    if (toStart == kUnreached)
        return {};

    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const std::size_t stateCount = nx * ny * 4;
    std::vector<RouteSearchState>& states = tables.states;
    if (states.size() < stateCount)
        states.resize(stateCount, RouteSearchState{0, kNone, 0});
    if (++tables.search == 0) {
        for (RouteSearchState& s : states)
            s.stamp = 0;
        tables.search = 1;
    }
    const std::uint32_t search = tables.search;
    const auto costOf = [&](std::size_t state) {
        return states[state].stamp == search ? states[state].cost : kUnreached;
    };
    // Searched nearest-first by cost so far plus a bound on the cost left (the square
    // distance and the corners still needed), which no route can beat, so the first
    // arrival that cannot be improved ends the search. Of equal estimates the one further
    // along goes first.
    const long goalX = static_cast<long>(to % nx), goalY = static_cast<long>(to / nx);
    const double goalAtX = gx[to % nx], goalAtY = gy[to / nx];
    // The corners still needed depend only on the side of the goal a cell lies (before, on
    // or past it, in each axis) and the heading.
    std::array<int, 3 * 3 * 4> cornerTable{};
    for (long sx = -1; sx <= 1; ++sx)
        for (long sy = -1; sy <= 1; ++sy)
            for (int h = 0; h < 4; ++h)
                cornerTable[static_cast<std::size_t>(((sx + 1) * 3 + sy + 1) * 4 + h)] =
                    cornersLeft(sx, sy, static_cast<Heading>(h), arrival);
    // Per lane, measured once: its square distance to the goal's lane and the side of the
    // goal it lies on, as a row (x) or a block of rows (y) of the corner table.
    std::vector<double> leftX(nx), leftY(ny);
    std::vector<std::size_t> sideX(nx), sideY(ny);
    const auto side = [](long d) { return static_cast<std::size_t>((d > 0) - (d < 0) + 1); };
    for (std::size_t ix = 0; ix < nx; ++ix) {
        leftX[ix] = std::abs(gx[ix] - goalAtX);
        sideX[ix] = side(goalX - static_cast<long>(ix)) * 3 * 4;
    }
    for (std::size_t iy = 0; iy < ny; ++iy) {
        leftY[iy] = std::abs(gy[iy] - goalAtY);
        sideY[iy] = side(goalY - static_cast<long>(iy)) * 4;
    }
    const auto cornersFrom = [&](std::size_t ix, std::size_t iy, int heading) {
        return cornerTable[sideX[ix] + sideY[iy] + static_cast<std::size_t>(heading)];
    };
    // From the start any first heading is free of a corner.
    int startCorners = 2;
    for (int h = 0; h < 4; ++h)
        startCorners = std::min(startCorners, cornersFrom(from % nx, from / nx, h));
    const auto remaining = [&](std::size_t ix, std::size_t iy, int heading) {
        const std::size_t here = cell(ix, iy);
        const int corners = here == from ? startCorners : cornersFrom(ix, iy, heading);
        const double length = taken[here]
                                  ? way[here]
                                  : std::max(toStart - squareToStart(here), leftX[ix] + leftY[iy]);
        return length + corners * kBendCost;
    };
    // Corners are kept out of the end zone round the node, but for its hidden inside.
    const Rect endZone = node.outset(endRun - 0.5, endRun - 0.5);
    const Rect hidden = node.outset(-0.5, -0.5);
    open.clear();
    const auto push = [&](std::size_t state, double cost, double estimate, std::size_t before) {
        states[state] = {cost, static_cast<std::uint32_t>(before), search};
        open.push_back({estimate, cost, static_cast<std::uint32_t>(state)});
        std::push_heap(open.begin(), open.end(), std::greater<>{});
    };
    for (int h = 0; h < 4; ++h)
        push(from * 4 + static_cast<std::size_t>(h), 0, remaining(from % nx, from / nx, h), kNone);
    std::size_t reached = kNone;
    double best = kUnreached;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>{});
        const RouteSearchEntry top = open.back();
        open.pop_back();
        if (top.estimate >= best)
            break;
        const std::size_t state = top.state;
        const double c = states[state].cost;
        if (top.cost > c)
            continue;  // a cheaper way here was found after this entry was queued
        const std::size_t here = state / 4;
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
        const Point at{gx[ix], gy[iy]};
        const bool mayTurn = here == from || !inside(endZone, at) || inside(hidden, at);
        for (int h = 0; h < 4; ++h) {
            if (h != heading && !mayTurn)
                continue;
            // Turning about only goes back over the lane just taken, never the better way
            // (east and west, south and north differ in their last bit).
            if (here != from && (h ^ 1) == heading)
                continue;
            // Past the grid's edge the unsigned index wraps round to a huge value.
            const std::size_t jx =
                ix + static_cast<std::size_t>(stepX[static_cast<std::size_t>(h)]);
            const std::size_t jy =
                iy + static_cast<std::size_t>(stepY[static_cast<std::size_t>(h)]);
            if (jx >= nx || jy >= ny)
                continue;
            const std::size_t there = cell(jx, jy);
            if ((cells[there] & kBlocked) != 0 || stepShut(here, there, h))
                continue;
            const double step = std::abs(at.x - gx[jx]) + std::abs(at.y - gy[jy]) +
                                (here != from && h != heading ? kBendCost : 0);
            const std::size_t next = there * 4 + static_cast<std::size_t>(h);
            if (c + step < costOf(next))
                push(next, c + step, c + step + remaining(jx, jy, h), state);
        }
    }
    if (reached == kNone)
        return {};
    Route route;
    for (std::size_t state = reached; state != kNone; state = states[state].previous) {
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
                 const std::vector<Rect>& obstacles, const std::vector<DrawnRun>& drawn,
                 std::size_t line, RouteSearchTables& tables) {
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
    // The routes tried before a search (one corner, or two on a lane between the node's end
    // run and the goal) keep within the span of the start, the goal, the border and that end
    // run; only the obstacles and drawn runs near it can stand in their way.
    const double toward = (side == east || side == south) ? 1 : -1;
    const auto along = [&](Point p) { return acrossX ? p.x : p.y; };
    const auto at = [&](double a, double c) { return acrossX ? Point{a, c} : Point{c, a}; };
    const double nodeSide = acrossX ? (toward > 0 ? node.maxX() : node.minX())
                                    : (toward > 0 ? node.maxY() : node.minY());
    const double nearest = nodeSide + toward * minimumEndRun;
    const double startCross = acrossX ? start.y : start.x, goalCross = acrossX ? goal.y : goal.x;
    double spanMinX = start.x, spanMaxX = start.x, spanMinY = start.y, spanMaxY = start.y;
    for (const Point p : {goal, border, at(nearest, startCross), at(nearest, goalCross)}) {
        spanMinX = std::min(spanMinX, p.x);
        spanMaxX = std::max(spanMaxX, p.x);
        spanMinY = std::min(spanMinY, p.y);
        spanMaxY = std::max(spanMaxY, p.y);
    }
    constexpr double kReach = kRunGap + kClearance;
    const auto meets = [&](double minX, double minY, double maxX, double maxY) {
        return maxX >= spanMinX - kReach && minX <= spanMaxX + kReach &&
               maxY >= spanMinY - kReach && minY <= spanMaxY + kReach;
    };
    std::vector<Cleared> nearObstacles;
    for (const Rect& o : obstacles)
        if (meets(o.minX(), o.minY(), o.maxX(), o.maxY()))
            nearObstacles.emplace_back(o);
    std::vector<const DrawnRun*> nearRuns;
    for (const DrawnRun& run : drawn)
        if (run.line != line &&
            meets(std::min(run.from.x, run.to.x), std::min(run.from.y, run.to.y),
                  std::max(run.from.x, run.to.x), std::max(run.from.y, run.to.y)))
            nearRuns.push_back(&run);
    const auto free = [&](Point a, Point b) {
        return std::none_of(nearObstacles.begin(), nearObstacles.end(),
                            [&](const Cleared& o) { return o.entered(a, b); }) &&
               std::none_of(nearRuns.begin(), nearRuns.end(),
                            [&](const DrawnRun* run) { return runsAlong(a, b, *run); });
    };
    if (headingMatches && !tooCloseForCorner(node, corner) && free(start, corner) &&
        free(corner, border)) {
        Route direct = simplifyCollinear({start, corner, goal});
        direct.push_back(border);
        return leavingNode(simplifyCollinear(direct), node);
    }
    // Failing that, two corners: straight out of the node toward the side, across on a free
    // lane and on to the side, as short as the one-corner route. The lane nearest the node's
    // end run that is free wins.
    std::vector<double> turns{nearest};
    for (const Rect& o : obstacles) {
        const double lo = acrossX ? o.minX() : o.minY(), hi = acrossX ? o.maxX() : o.maxY();
        turns.insert(turns.end(), {lo - kLane, hi + kLane});
    }
    for (const DrawnRun& run : drawn)
        if (run.line != line && level(run.from, run.to) != acrossX)
            turns.insert(turns.end(), {along(run.from) - kRunGap, along(run.from) + kRunGap});
    std::erase_if(turns, [&](double t) {
        return toward * (t - nearest) < -0.01 || toward * (along(goal) - t) < 0.5;
    });
    std::sort(turns.begin(), turns.end(),
              [&](double a, double b) { return toward * a < toward * b; });
    for (const double t : turns) {
        const Point out = at(t, startCross), in = at(t, goalCross);
        // Further lanes only lengthen the run out of the node.
        if (!free(start, out))
            break;
        if (free(out, in) && free(in, border))
            return leavingNode(simplifyCollinear({start, out, in, goal, border}), node);
    }
    // Failing that, three corners: across out of the node (or inside it, where the corner is
    // hidden), along on a lane, across to the goal's lane and on to the side, the way round
    // most nodes and lines standing between. The lanes are those the search takes, a lane
    // off obstacles and a run's gap off drawn lines, and the cheapest free route by the
    // search's measure (length, and a corner's cost for each corner) wins.
    // The runs of other lines, level and upright apart, each sorted by the coordinate it
    // keeps, so a piece is checked only against the runs within a gap of its own line.
    std::vector<const DrawnRun*> levelRuns, uprightRuns;
    for (const DrawnRun& run : drawn)
        if (run.line != line)
            (level(run.from, run.to) ? levelRuns : uprightRuns).push_back(&run);
    std::sort(levelRuns.begin(), levelRuns.end(),
              [](const DrawnRun* a, const DrawnRun* b) { return a->from.y < b->from.y; });
    std::sort(uprightRuns.begin(), uprightRuns.end(),
              [](const DrawnRun* a, const DrawnRun* b) { return a->from.x < b->from.x; });
    const std::vector<Cleared> cleared(obstacles.begin(), obstacles.end());
    const auto freeInBox = [&](Point a, Point b) {
        if (std::any_of(cleared.begin(), cleared.end(),
                        [&](const Cleared& o) { return o.entered(a, b); }))
            return false;
        const bool flat = level(a, b);
        const auto& runs = flat ? levelRuns : uprightRuns;
        const double at = flat ? a.y : a.x;
        auto it = std::lower_bound(
            runs.begin(), runs.end(), at - kRunGap,
            [&](const DrawnRun* run, double v) { return (flat ? run->from.y : run->from.x) < v; });
        for (; it != runs.end() && (flat ? (*it)->from.y : (*it)->from.x) <= at + kRunGap; ++it)
            if (runsAlong(a, b, **it))
                return false;
        return true;
    };
    const auto cross = [&](Point p) { return acrossX ? p.y : p.x; };
    const double startAlong = along(start), goalAlong = along(goal);
    const double roomAlongLo = acrossX ? room.minX() : room.minY();
    const double roomAlongHi = acrossX ? room.maxX() : room.maxY();
    const double roomCrossLo = acrossX ? room.minY() : room.minX();
    const double roomCrossHi = acrossX ? room.maxY() : room.maxX();
    const double nodeAlongLo = acrossX ? node.minX() : node.minY();
    const double nodeAlongHi = acrossX ? node.maxX() : node.maxY();
    const double nodeCrossLo = acrossX ? node.minY() : node.minX();
    const double nodeCrossHi = acrossX ? node.maxY() : node.maxX();
    std::vector<double> crossLanes{startCross, nodeCrossLo - minimumEndRun,
                                   nodeCrossHi + minimumEndRun};
    std::vector<double> alongLanes{nodeAlongLo - minimumEndRun, nodeAlongHi + minimumEndRun};
    for (const Rect& o : obstacles) {
        crossLanes.insert(crossLanes.end(), {(acrossX ? o.minY() : o.minX()) - kLane,
                                             (acrossX ? o.maxY() : o.maxX()) + kLane});
        alongLanes.insert(alongLanes.end(), {(acrossX ? o.minX() : o.minY()) - kLane,
                                             (acrossX ? o.maxX() : o.maxY()) + kLane});
    }
    for (const DrawnRun& run : drawn) {
        if (run.line == line)
            continue;
        if (level(run.from, run.to) == acrossX)
            crossLanes.insert(crossLanes.end(),
                              {cross(run.from) - kRunGap, cross(run.from) + kRunGap});
        else
            alongLanes.insert(alongLanes.end(),
                              {along(run.from) - kRunGap, along(run.from) + kRunGap});
    }
    // Each lane with its share of the cost (the corners counted with the cross lanes), the
    // cheapest first. Whether a lane's own leg is free is found only when it is reached, and
    // after a bounded number of pairs the search takes over.
    struct Lane {
        double cost;
        double at;
        bool operator<(const Lane& other) const {
            return cost != other.cost ? cost < other.cost : at < other.at;
        }
    };
    const auto distinct = [](std::vector<double>& values, double lo, double hi) {
        std::erase_if(values, [&](double v) { return v < lo || v > hi; });
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
    };
    distinct(crossLanes, roomCrossLo, roomCrossHi);
    distinct(alongLanes, roomAlongLo, roomAlongHi);
    std::vector<Lane> crossCosts, alongCosts;
    for (const double c : crossLanes) {
        const double off = std::abs(c - startCross);
        crossCosts.push_back({off + std::abs(goalCross - c) + (off > 0.5 ? 3 : 2) * kBendCost, c});
    }
    for (const double a : alongLanes)
        if (toward * (goalAlong - a) >= 0.5)
            alongCosts.push_back({std::abs(a - startAlong) + std::abs(goalAlong - a), a});
    std::sort(crossCosts.begin(), crossCosts.end());
    std::sort(alongCosts.begin(), alongCosts.end());
    // The along lanes whose last leg is free, in order of cost, found as far as needed.
    std::vector<const Lane*> freeAlong;
    std::size_t alongSeen = 0;
    const auto nthFreeAlong = [&](std::size_t k) -> const Lane* {
        while (freeAlong.size() <= k && alongSeen < alongCosts.size()) {
            const Lane& lane = alongCosts[alongSeen++];
            const Point last = at(lane.at, goalCross);
            if (!tooCloseForCorner(node, last) && freeInBox(last, border))
                freeAlong.push_back(&lane);
        }
        return k < freeAlong.size() ? freeAlong[k] : nullptr;
    };
    constexpr int kPairsTried = 512;
    int pairsLeft = kPairsTried;
    double best = std::numeric_limits<double>::infinity();
    Route cheapest;
    for (const Lane& c : crossCosts) {
        const Lane* cheapestAlong = nthFreeAlong(0);
        if (pairsLeft <= 0 || !cheapestAlong || c.cost + cheapestAlong->cost >= best)
            break;
        const bool outOfLine = std::abs(c.at - startCross) > 0.5;
        const Point first = outOfLine ? at(startAlong, c.at) : start;
        if (outOfLine && (tooCloseForCorner(node, first) || !freeInBox(start, first)))
            continue;
        for (std::size_t k = 0; pairsLeft > 0; ++k) {
            const Lane* a = nthFreeAlong(k);
            if (!a || c.cost + a->cost >= best)
                break;
            --pairsLeft;
            const Point turn = at(a->at, first == start ? startCross : c.at);
            const Point last = at(a->at, goalCross);
            if (tooCloseForCorner(node, turn) || !freeInBox(first, turn) || !freeInBox(turn, last))
                continue;
            best = c.cost + a->cost;
            cheapest = {start, first, turn, last, goal, border};
            break;
        }
    }
    if (!cheapest.empty())
        return leavingNode(simplifyCollinear(cheapest), node);

    Route route =
        searchGrid(node, start, goal, side, room, obstacles, drawn, line, minimumEndRun, tables);
    // A box too crowded for lanes of their own: a route round the obstacles still, with its
    // straight end run where there is room for one.
    if (route.empty())
        route =
            searchGrid(node, start, goal, side, room, obstacles, {}, line, minimumEndRun, tables);
    if (route.empty())
        route = searchGrid(node, start, goal, side, room, obstacles, {}, line, 0, tables);
    if (route.empty()) {
        const bool alongX = side == north || side == south;
        route = {start, alongX ? Point{goal.x, start.y} : Point{start.x, goal.y}, goal};
    }
    route.push_back(border);
    return leavingNode(simplifyCollinear(route), node);
}

}  // namespace coralith::DiagramLayoutEngine
