#include "coralith/layout/layered/lane_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine::box_routes {

namespace {

// The lanes between `lo` and `hi`, sorted, with near neighbours (within half a point) merged:
// the first `sortedCount` of `values` are sorted already, the rest are merged in.
std::vector<double> mergedLanes(std::vector<double> values, std::size_t sortedCount, double lo,
                                double hi) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(sortedCount);
    std::sort(middle, values.end());
    std::vector<double> sorted(values.size());
    std::merge(values.begin(), middle, middle, values.end(), sorted.begin());
    std::vector<double> merged;
    merged.reserve(sorted.size());
    for (const double v : sorted)
        if (v >= lo && v <= hi && (merged.empty() || v - merged.back() > 0.5))
            merged.push_back(v);
    return merged;
}

// The fewest corners a route heading `h` still needs to reach a goal `dx`, `dy` lanes away
// and arrive there heading `arrival` (a turn about counts as one corner, as the search
// counts it). A bound the search never beats, so it may aim by it.
constexpr int cornersLeft(long dx, long dy, Heading h, Heading arrival) {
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

// Where a lane lies along the axis a route arrives on, from the goal's side: beyond the
// free run before the goal (the stretch of the goal's own lane a straight last piece can
// take), at that run's far end, on it, at the goal, or past the goal.
enum class AlongGoal : std::size_t { beyond, runEnd, onRun, atGoal, past };

// The fewest corners a route heading `h` still needs, from a lane `along` the arrival's axis
// and on the side `cross` of the goal's lane (-1, 0, 1: the sign of the goal's offset across
// it), to arrive heading `arrival`. A route not yet on the goal's free run must turn into the
// goal's lane first, where that lane is open: one corner more than it takes to reach the lane
// heading across it. Where a box lies close before the goal, that bound is two corners above
// the plain one, and keeps the search from spreading over the rest of the box.
constexpr int cornersToGoalLane(long cross, AlongGoal along, Heading h, Heading arrival) {
    const bool upright = arrival == south || arrival == north;
    // The sign of the goal's offset along the axis from a lane before it.
    const long ahead = arrival == east || arrival == south ? 1 : -1;
    const auto offset = [&](long alongSign) {
        return upright ? std::pair{cross, alongSign} : std::pair{alongSign, cross};
    };
    const long toGoal = along == AlongGoal::atGoal ? 0 : along == AlongGoal::past ? -ahead : ahead;
    const auto [goalDx, goalDy] = offset(toGoal);
    const int direct = cornersLeft(goalDx, goalDy, h, arrival);
    if (cross == 0 && along != AlongGoal::beyond)
        return direct;
    // The cells of the goal's lane it may turn into lie ahead only (from beyond its free run),
    // ahead or level (from the run's far end), or anywhere along the axis.
    int least = std::numeric_limits<int>::max();
    for (const long sign : {-ahead, 0L, ahead}) {
        if ((sign == -ahead && along <= AlongGoal::runEnd) ||
            (sign == 0 && along == AlongGoal::beyond))
            continue;
        const auto [dx, dy] = offset(sign);
        for (const Heading across : upright ? std::array{east, west} : std::array{south, north})
            least = std::min(least, cornersLeft(dx, dy, h, across));
    }
    return std::max(direct, least + 1);
}

// The corners still needed from a place round the goal (one of `kPlaces` across and along each
// axis, as the search tells them) heading each way, for each heading of arrival: a few hundred
// small numbers, worked out when the program is built rather than in every search.
constexpr std::size_t kPlaces = 5;
using CornerTable = std::array<int, kPlaces * kPlaces * 4>;

constexpr CornerTable cornerTableFor(Heading arrival) {
    const bool upright = arrival == south || arrival == north;
    CornerTable table{};
    for (std::size_t px = 0; px < kPlaces; ++px) {
        for (std::size_t py = 0; py < kPlaces; ++py) {
            const std::size_t across = upright ? px : py, along = upright ? py : px;
            if (across > 2)
                continue;
            for (int h = 0; h < 4; ++h)
                table[(px * kPlaces + py) * 4 + static_cast<std::size_t>(h)] =
                    cornersToGoalLane(static_cast<long>(across) - 1, static_cast<AlongGoal>(along),
                                      static_cast<Heading>(h), arrival);
        }
    }
    return table;
}

constexpr std::array<CornerTable, 4> kCornerTables{cornerTableFor(east), cornerTableFor(west),
                                                   cornerTableFor(south), cornerTableFor(north)};

}  // namespace

Route searchLanes(const Rect& node, Point start, Point goal, Heading arrival, const Rect& area,
                  const std::vector<Rect>& obstacles, const std::vector<Rect>& around,
                  const std::vector<DrawnRun>& drawn, std::size_t line, double endRun,
                  double runGap, RouteSearchTables& tables) {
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
    // A drawn run that takes one of these lanes gets lanes beside it, `runGap` away, for
    // the routes it keeps off its own; other runs leave the lanes as they are.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const std::size_t baseX = xs.size(), baseY = ys.size();
    const auto takesLane = [runGap](const std::vector<double>& lanes, std::size_t base, double at) {
        const std::size_t k =
            countBelow<false>(lanes.data(), base, at - (runGap - 0.5), [](double v) { return v; });
        return k != base && lanes[k] < at + (runGap - 0.5);
    };
    for (const DrawnRun* run : nearRuns) {
        if (level(run->from, run->to)) {
            if (takesLane(ys, baseY, run->from.y))
                ys.insert(ys.end(), {run->from.y - runGap, run->from.y + runGap});
        } else if (takesLane(xs, baseX, run->from.x)) {
            xs.insert(xs.end(), {run->from.x - runGap, run->from.x + runGap});
        }
    }
    std::vector<double> gx = mergedLanes(std::move(xs), baseX, area.minX(), area.maxX());
    std::vector<double> gy = mergedLanes(std::move(ys), baseY, area.minY(), area.maxY());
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
        const std::size_t first = countBelow<true>(v, lo);
        return std::pair{first, std::max(first, countBelow<false>(v, hi))};
    };
    const auto stepsOver = [](const std::vector<double>& v, double lo, double hi) {
        // Indices i with v[i + 1] > lo and v[i] < hi.
        const std::size_t first = countBelow<true>(v, lo);
        return std::pair{first == 0 ? 0 : first - 1, countBelow<false>(v, hi)};
    };
    const auto shut = [&](std::pair<std::size_t, std::size_t> rows,
                          std::pair<std::size_t, std::size_t> columns, unsigned char what) {
        if (columns.first >= columns.second)
            return;
        for (std::size_t iy = rows.first; iy < rows.second; ++iy) {
            unsigned char* const row = cells.data() + cell(0, iy);
            for (std::size_t ix = columns.first; ix < columns.second; ++ix)
                row[ix] |= what;
        }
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
    // The route leaves its own node, and the frames round it, square through a side; it never
    // runs along their outlines, closer than the clearance, which would read as part of them.
    // Inside the node a way is hidden; inside a frame round it, it keeps off the border too.
    const auto keepOffOutline = [&](const Rect& r, double within) {
        const double minX = r.minX() - kClearance, maxX = r.maxX() + kClearance;
        const double minY = r.minY() - kClearance, maxY = r.maxY() + kClearance;
        for (const auto& [lo, hi] :
             {std::pair{minY, r.minY() + within}, std::pair{r.maxY() - within, maxY}})
            shutEast(strictlyBetween(gy, lo, hi), stepsOver(gx, minX, maxX));
        for (const auto& [lo, hi] :
             {std::pair{minX, r.minX() + within}, std::pair{r.maxX() - within, maxX}})
            shutSouth(strictlyBetween(gx, lo, hi), stepsOver(gy, minY, maxY));
    };
    keepOffOutline(node, 0.5);
    for (const Rect& r : around)
        keepOffOutline(r, kClearance);
    const double kNear = runGap - 0.5;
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
    const auto squareToStart = [&](std::size_t ix, std::size_t iy) {
        return std::abs(gx[ix] - start.x) + std::abs(gy[iy] - start.y);
    };
    std::vector<double>& way = tables.way;
    std::vector<unsigned char>& taken = tables.taken;
    way.assign(nx * ny, kUnreached);
    taken.assign(nx * ny, 0);
    LeastFirstQueue<RouteSearchEntry>& open = tables.open;
    open.clear();
    way[to] = 0;
    open.push({squareToStart(to % nx, to / nx), 0, static_cast<std::uint32_t>(to)});
    double toStart = kUnreached;
    while (!open.empty()) {
        const RouteSearchEntry top = open.pop();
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
                open.push(
                    {length + squareToStart(ix, iy), length, static_cast<std::uint32_t>(here)});
            }
        }
    }
    // Not even a way that may turn anywhere reaches the start.
    if (toStart == kUnreached)
        return {};

    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<RouteSearchState>& states = tables.states;
    std::vector<std::uint32_t>& stamps = tables.stamps;
    if (stamps.size() < nx * ny) {
        stamps.resize(nx * ny, 0);
        states.resize(nx * ny * 4);
    }
    if (++tables.search == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        tables.search = 1;
    }
    const std::uint32_t search = tables.search;
    // The four states of a cell, one per heading, unreached until the search first comes to
    // the cell.
    const auto statesOf = [&](std::size_t at) {
        RouteSearchState* const four = states.data() + at * 4;
        if (stamps[at] != search) {
            stamps[at] = search;
            std::fill(four, four + 4, RouteSearchState{kUnreached, kNone});
        }
        return four;
    };
    // Searched nearest-first by cost so far plus a bound on the cost left (the square
    // distance and the corners still needed), which no route can beat, so the first
    // arrival that cannot be improved ends the search. Of equal estimates the one further
    // along goes first.
    const long goalX = static_cast<long>(to % nx), goalY = static_cast<long>(to / nx);
    const double goalAtX = gx[to % nx], goalAtY = gy[to / nx];
    // The goal's free run: the cells before it from which a straight piece heading
    // `arrival` reaches it, up to the first shut step; `runLength` steps long.
    long runLength = 0;
    for (std::size_t at = to;; ++runLength) {
        const long px = static_cast<long>(at % nx) - stepX[static_cast<std::size_t>(arrival)];
        const long py = static_cast<long>(at / nx) - stepY[static_cast<std::size_t>(arrival)];
        if (px < 0 || py < 0 || px >= static_cast<long>(nx) || py >= static_cast<long>(ny))
            break;
        const std::size_t before = cell(static_cast<std::size_t>(px), static_cast<std::size_t>(py));
        if (stepShut(before, at, arrival) || (cells[before] & kBlocked) != 0)
            break;
        at = before;
    }
    // The corners still needed depend only on where a cell lies from the goal in each axis
    // (across: before, on or past the goal's lane; along the arrival: as `AlongGoal` tells)
    // and the heading.
    const bool upright = arrival == south || arrival == north;
    const CornerTable& cornerTable = kCornerTables[static_cast<std::size_t>(arrival)];
    // Per lane, measured once: its square distance to the goal's lane and where it lies from
    // the goal, as a row (x) or a block of rows (y) of the corner table.
    const long ahead = arrival == east || arrival == south ? 1 : -1;
    const auto place = [&](long lane, long goalLane, bool alongArrival) {
        // The goal's offset from the lane, counted in the arrival's direction.
        const long behind = (goalLane - lane) * (alongArrival ? ahead : 1);
        if (!alongArrival)
            return static_cast<std::size_t>((behind > 0) - (behind < 0) + 1);
        const auto where = behind > runLength    ? AlongGoal::beyond
                           : behind == runLength ? AlongGoal::runEnd
                           : behind > 0          ? AlongGoal::onRun
                           : behind == 0         ? AlongGoal::atGoal
                                                 : AlongGoal::past;
        return static_cast<std::size_t>(where);
    };
    std::vector<double> leftX(nx), leftY(ny);
    std::vector<std::size_t> sideX(nx), sideY(ny);
    for (std::size_t ix = 0; ix < nx; ++ix) {
        leftX[ix] = std::abs(gx[ix] - goalAtX);
        sideX[ix] = place(static_cast<long>(ix), goalX, !upright) * kPlaces * 4;
    }
    for (std::size_t iy = 0; iy < ny; ++iy) {
        leftY[iy] = std::abs(gy[iy] - goalAtY);
        sideY[iy] = place(static_cast<long>(iy), goalY, upright) * 4;
    }
    const auto cornersFrom = [&](std::size_t ix, std::size_t iy, int heading) {
        return cornerTable[sideX[ix] + sideY[iy] + static_cast<std::size_t>(heading)];
    };
    // From the start any first heading is free of a corner.
    int startCorners = std::numeric_limits<int>::max();
    for (int h = 0; h < 4; ++h)
        startCorners = std::min(startCorners, cornersFrom(from % nx, from / nx, h));
    // The bound on the cost left from a cell heading `heading`; asked for every entry queued,
    // so it is put where it is asked rather than called.
    const auto remaining = [&](std::size_t ix, std::size_t iy, int heading)
        __attribute__((always_inline)) {
        const std::size_t here = cell(ix, iy);
        const int corners = here == from ? startCorners : cornersFrom(ix, iy, heading);
        const double length =
            taken[here] ? way[here]
                        : std::max(toStart - squareToStart(ix, iy), leftX[ix] + leftY[iy]);
        return length + corners * kBendCost;
    };
    // Corners are kept out of the end zone round the node, but for its hidden inside. A cell
    // lies in either where both its lanes do, so each lane is told once: a bit for the zone
    // and one for the hidden inside.
    constexpr unsigned char kInZone = 1, kHidden = 2;
    const Rect endZone = node.outset(endRun - 0.5, endRun - 0.5);
    const Rect hidden = node.outset(-0.5, -0.5);
    const auto zoneOf = [](double at, double zoneLo, double zoneHi, double hiddenLo,
                           double hiddenHi) {
        return static_cast<unsigned char>((at > zoneLo && at < zoneHi ? kInZone : 0) |
                                          (at > hiddenLo && at < hiddenHi ? kHidden : 0));
    };
    std::vector<unsigned char> zoneX(nx), zoneY(ny);
    for (std::size_t ix = 0; ix < nx; ++ix)
        zoneX[ix] = zoneOf(gx[ix], endZone.minX(), endZone.maxX(), hidden.minX(), hidden.maxX());
    for (std::size_t iy = 0; iy < ny; ++iy)
        zoneY[iy] = zoneOf(gy[iy], endZone.minY(), endZone.maxY(), hidden.minY(), hidden.maxY());
    open.clear();
    {
        RouteSearchState* const four = statesOf(from);
        for (int h = 0; h < 4; ++h) {
            four[h] = {0, kNone};
            open.push({remaining(from % nx, from / nx, h), 0,
                       static_cast<std::uint32_t>(from * 4 + static_cast<std::size_t>(h))});
        }
    }
    std::size_t reached = kNone;
    double best = kUnreached;
    while (!open.empty()) {
        const RouteSearchEntry top = open.pop();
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
        // The headings a step may take from here, one bit each: any from the start; else
        // straight on only, inside the end zone; else any but back, as turning about only
        // goes back over the lane just taken, never the better way (east and west, south and
        // north differ in their last bit).
        unsigned headings = here == from                         ? 0xFU
                            : (zoneX[ix] & zoneY[iy]) != kInZone ? 0xFU & ~(1U << (heading ^ 1))
                                                                 : 1U << heading;
        for (; headings != 0; headings &= headings - 1) {
            const int h = std::countr_zero(headings);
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
            RouteSearchState& next = statesOf(there)[h];
            if (c + step < next.cost) {
                next = {c + step, static_cast<std::uint32_t>(state)};
                // An entry no cheaper than the best arrival would never be taken.
                const double estimate = c + step + remaining(jx, jy, h);
                if (estimate < best)
                    open.push(
                        {estimate, c + step,
                         static_cast<std::uint32_t>(there * 4 + static_cast<std::size_t>(h))});
            }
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
    return simplifyCollinear(std::move(route));
}

}  // namespace coralith::DiagramLayoutEngine::box_routes
