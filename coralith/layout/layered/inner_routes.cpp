#include "coralith/layout/layered/inner_routes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "coralith/layout/layered/lane_search.h"
#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

using namespace box_routes;

namespace {

// Where a route from the centre of `node` first leaves it: the route from there on, cut
// where it lies.
Route leavingNode(Route route, const Rect& node) {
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
        route[k] = inside(node, a) ? exit : a;
        route.erase(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(k));
        simplifyCollinearInPlace(route);
        return route;
    }
    return route;
}

// The corners of a rectangle with its least and its greatest coordinates.
Point minCorner(const Rect& r) {
    return {r.minX(), r.minY()};
}
Point maxCorner(const Rect& r) {
    return {r.maxX(), r.maxY()};
}

// One way to find, from the middle of `node` to `border` on a side of `box`, told along the
// axis of its last run ("along", toward the side) and across it ("cross").
struct Way {
    const Rect& node;
    Point border;
    const std::vector<Rect>& obstacles;
    const std::vector<Rect>& around;  // the frames holding the node, whose borders it crosses
    const std::vector<DrawnRun>& drawn;
    std::size_t line;
    Heading side;   // the heading of the last run, into the side
    Point start;    // the node's middle
    Point goal;     // a lane inside the side, before the border
    Rect room;      // the box's inside, kept off its sides as off an obstacle
    bool acrossX;   // the last run is level
    double toward;  // +1 when the side lies further along its axis, -1 otherwise

    double along(Point p) const { return acrossX ? p.x : p.y; }
    double cross(Point p) const { return acrossX ? p.y : p.x; }
    Point at(double a, double c) const { return acrossX ? Point{a, c} : Point{c, a}; }
    bool otherLine(const DrawnRun& run) const { return run.line != line; }
    // Whether a piece runs along the outline of the node or of a frame round it (inside which
    // the way is not hidden, so it keeps off the frame's border there too).
    bool alongAnOutline(Point a, Point b) const {
        return alongOutline(node, a, b) ||
               std::any_of(around.begin(), around.end(),
                           [&](const Rect& r) { return alongOutline(r, a, b, kClearance); });
    }
};

Way wayTo(const Rect& node, Point border, const Rect& box, const std::vector<Rect>& obstacles,
          const std::vector<Rect>& around, const std::vector<DrawnRun>& drawn, std::size_t line) {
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
    return {node,
            border,
            obstacles,
            around,
            drawn,
            line,
            side,
            node.center(),
            goal,
            box.outset(-kClearance, -kClearance),
            side == east || side == west,
            (side == east || side == south) ? 1.0 : -1.0};
}

// A lane of the three-corner routes: where it lies and its share of a route's cost. Of
// equal cost, the lesser place comes first.
struct Lane {
    double cost;
    double at;
    bool before(const Lane& other) const {
        return cost < other.cost || (cost == other.cost && at < other.at);
    }
};

// A run of another line with the coordinate it keeps.
struct KeptRun {
    double at;
    const DrawnRun* run;
};

}  // namespace

struct RouteShapeLists {
    std::vector<Cleared> cleared;  // the obstacles a shape is checked against
    std::vector<const DrawnRun*> nearRuns;
    std::vector<double> turns;
    std::vector<KeptRun> levelRuns, uprightRuns;
    std::vector<Lane> crossLanes, alongLanes, freeAlong;
    std::vector<double> alongPlaces;
};

RouteSearchTables::RouteSearchTables() : shapes(std::make_unique<RouteShapeLists>()) {
    // Room for the lists of most ways from the start, rather than grown step by step.
    constexpr std::size_t kMostRuns = 64;
    shapes->cleared.reserve(16);
    shapes->nearRuns.reserve(kMostRuns);
    shapes->turns.reserve(kMostRuns);
    shapes->levelRuns.reserve(kMostRuns);
    shapes->uprightRuns.reserve(kMostRuns);
    shapes->crossLanes.reserve(kMostRuns);
    shapes->alongLanes.reserve(kMostRuns);
    shapes->freeAlong.reserve(kMostRuns);
}
RouteSearchTables::~RouteSearchTables() = default;

namespace {

// The best routes when little is in the way: one square corner (or none), its last run
// arriving square to the side, or failing that two, straight out of the node toward the side,
// across on a free lane and on to the side, as short as the one-corner route (the lane
// nearest the node's end run wins). Any other route is longer or bends more. Empty when
// neither is free.
Route oneOrTwoCorners(const Way& way, RouteShapeLists& lists) {
    const Point start = way.start, goal = way.goal, border = way.border;
    const Point corner = way.at(way.along(start), way.cross(goal));
    const double lastRun = way.along(goal) - way.along(corner);
    const bool headingMatches = way.toward * lastRun > 0;
    // These routes keep within the span of the start, the goal, the border and the node's
    // end run; only the obstacles and drawn runs near it can stand in their way.
    const double nodeSide = way.acrossX ? (way.toward > 0 ? way.node.maxX() : way.node.minX())
                                        : (way.toward > 0 ? way.node.maxY() : way.node.minY());
    const double nearest = nodeSide + way.toward * minimumEndRun;
    const double startCross = way.cross(start), goalCross = way.cross(goal);
    double spanMinX = start.x, spanMaxX = start.x, spanMinY = start.y, spanMaxY = start.y;
    for (const Point p : {goal, border, way.at(nearest, startCross), way.at(nearest, goalCross)}) {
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
    std::vector<Cleared>& nearObstacles = lists.cleared;
    nearObstacles.clear();
    for (const Rect& o : way.obstacles)
        if (meets(o.minX(), o.minY(), o.maxX(), o.maxY()))
            nearObstacles.emplace_back(o);
    std::vector<const DrawnRun*>& nearRuns = lists.nearRuns;
    nearRuns.clear();
    for (const DrawnRun& run : way.drawn)
        if (way.otherLine(run) &&
            meets(std::min(run.from.x, run.to.x), std::min(run.from.y, run.to.y),
                  std::max(run.from.x, run.to.x), std::max(run.from.y, run.to.y)))
            nearRuns.push_back(&run);
    const auto free = [&](Point a, Point b) {
        return std::none_of(nearObstacles.begin(), nearObstacles.end(),
                            [&](const Cleared& o) { return o.entered(a, b); }) &&
               !way.alongAnOutline(a, b) &&
               std::none_of(nearRuns.begin(), nearRuns.end(),
                            [&](const DrawnRun* run) { return runsAlong(a, b, *run); });
    };
    if (headingMatches && !tooCloseForCorner(way.node, corner) && free(start, corner) &&
        free(corner, border))
        return simplifyCollinear({start, corner, goal, border});
    std::vector<double>& turns = lists.turns;
    turns.assign(1, nearest);
    for (const Rect& o : way.obstacles) {
        const double lo = way.acrossX ? o.minX() : o.minY();
        const double hi = way.acrossX ? o.maxX() : o.maxY();
        turns.insert(turns.end(), {lo - kLane, hi + kLane});
    }
    for (const DrawnRun& run : way.drawn)
        if (way.otherLine(run) && level(run.from, run.to) != way.acrossX)
            turns.insert(turns.end(),
                         {way.along(run.from) - kRunGap, way.along(run.from) + kRunGap});
    std::erase_if(turns, [&](double t) {
        return way.toward * (t - nearest) < -0.01 || way.toward * (way.along(goal) - t) < 0.5;
    });
    std::sort(turns.begin(), turns.end(),
              [&](double a, double b) { return way.toward * a < way.toward * b; });
    for (const double t : turns) {
        const Point out = way.at(t, startCross), in = way.at(t, goalCross);
        // Further lanes only lengthen the run out of the node.
        if (!free(start, out))
            break;
        if (free(out, in) && free(in, border))
            return simplifyCollinear({start, out, in, goal, border});
    }
    return {};
}

// Lanes handed out cheapest first, each place once: a place lanes share costs the same, so
// its copies come out one after another. The lanes are few, so sorting them all at once
// costs less than keeping them in a queue.
class CheapestFirst {
  public:
    explicit CheapestFirst(std::vector<Lane>& lanes) : lanes_(lanes) {
        std::sort(lanes_.begin(), lanes_.end(),
                  [](const Lane& a, const Lane& b) { return a.before(b); });
    }

    std::optional<Lane> next() {
        while (next_ < lanes_.size()) {
            const Lane lane = lanes_[next_++];
            if (!last_ || lane.at != last_->at)
                return last_ = lane;
        }
        return std::nullopt;
    }

  private:
    std::vector<Lane>& lanes_;
    std::size_t next_ = 0;
    std::optional<Lane> last_;
};

// Three corners: across out of the node (or inside it, where the corner is hidden), along on
// a lane, across to the goal's lane and on to the side, the way round most nodes and lines
// standing between. The lanes are those the search takes, a lane off obstacles and a run's
// gap off drawn lines, and the cheapest free route by the search's measure (length, and a
// corner's cost for each corner) wins. Empty when none is found among a bounded number of
// tries.
Route threeCorners(const Way& way, RouteShapeLists& lists) {
    const Rect& node = way.node;
    // The runs of other lines, level and upright apart, each sorted by the coordinate it
    // keeps, so a piece is checked only against the runs within a gap of its own line.
    std::vector<KeptRun>& levelRuns = lists.levelRuns;
    std::vector<KeptRun>& uprightRuns = lists.uprightRuns;
    levelRuns.clear();
    uprightRuns.clear();
    for (const DrawnRun& run : way.drawn) {
        if (!way.otherLine(run))
            continue;
        if (level(run.from, run.to))
            levelRuns.push_back({run.from.y, &run});
        else
            uprightRuns.push_back({run.from.x, &run});
    }
    const auto byPlace = [](const KeptRun& a, const KeptRun& b) { return a.at < b.at; };
    std::sort(levelRuns.begin(), levelRuns.end(), byPlace);
    std::sort(uprightRuns.begin(), uprightRuns.end(), byPlace);
    std::vector<Cleared>& cleared = lists.cleared;
    cleared.clear();
    for (const Rect& o : way.obstacles)
        cleared.emplace_back(o);
    const auto free = [&](Point a, Point b) {
        if (std::any_of(cleared.begin(), cleared.end(),
                        [&](const Cleared& o) { return o.entered(a, b); }) ||
            way.alongAnOutline(a, b))
            return false;
        const bool flat = level(a, b);
        const auto& runs = flat ? levelRuns : uprightRuns;
        const double at = flat ? a.y : a.x;
        for (std::size_t k = countBelow<false>(runs.data(), runs.size(), at - kRunGap,
                                               [](const KeptRun& r) { return r.at; });
             k < runs.size() && runs[k].at <= at + kRunGap; ++k)
            if (runsAlong(a, b, *runs[k].run))
                return false;
        return true;
    };
    const bool acrossX = way.acrossX;
    const Point start = way.start;
    const double startAlong = way.along(start), goalAlong = way.along(way.goal);
    const double startCross = way.cross(start), goalCross = way.cross(way.goal);
    // Each lane inside the box with its share of the cost (the corners counted with the cross
    // lanes), to be handed out cheapest first, each place once.
    const double crossLo = way.cross(minCorner(way.room)), crossHi = way.cross(maxCorner(way.room));
    const double alongLo = way.along(minCorner(way.room)), alongHi = way.along(maxCorner(way.room));
    std::vector<Lane>& crossCosts = lists.crossLanes;
    std::vector<Lane>& alongCosts = lists.alongLanes;
    crossCosts.clear();
    alongCosts.clear();
    const auto crossLane = [&](double c) {
        if (c < crossLo || c > crossHi)
            return;
        const double off = std::abs(c - startCross);
        crossCosts.push_back({off + std::abs(goalCross - c) + (off > 0.5 ? 3 : 2) * kBendCost, c});
    };
    const auto alongLane = [&](double a) {
        if (a >= alongLo && a <= alongHi && way.toward * (goalAlong - a) >= 0.5)
            alongCosts.push_back({std::abs(a - startAlong) + std::abs(goalAlong - a), a});
    };
    crossLane(startCross);
    crossLane(way.cross(minCorner(node)) - minimumEndRun);
    crossLane(way.cross(maxCorner(node)) + minimumEndRun);
    alongLane(way.along(minCorner(node)) - minimumEndRun);
    alongLane(way.along(maxCorner(node)) + minimumEndRun);
    for (const Rect& o : way.obstacles) {
        crossLane((acrossX ? o.minY() : o.minX()) - kLane);
        crossLane((acrossX ? o.maxY() : o.maxX()) + kLane);
        alongLane((acrossX ? o.minX() : o.minY()) - kLane);
        alongLane((acrossX ? o.maxX() : o.maxY()) + kLane);
    }
    // Runs on one line give the same lanes; they are sorted by place, so such runs are
    // neighbours, and only the first of them is looked at.
    for (const auto* runs : {&levelRuns, &uprightRuns}) {
        const bool crossing = (runs == &levelRuns) == acrossX;
        for (std::size_t k = 0; k < runs->size(); ++k) {
            const KeptRun& kept = (*runs)[k];
            if (k > 0 && kept.at == (*runs)[k - 1].at)
                continue;
            if (crossing) {
                crossLane(kept.at - kRunGap);
                crossLane(kept.at + kRunGap);
            } else {
                alongLane(kept.at - kRunGap);
                alongLane(kept.at + kRunGap);
            }
        }
    }
    // Only the along lanes whose last leg is free are of use. A way mostly goes through them
    // all, so they are picked out before they are put in order, and fewer are sorted. The
    // legs lie on one line and end on the border, each holding every leg from a lane nearer
    // the goal, and a leg that runs into something or along it holds the piece that does: the
    // legs are free up to the nearest lane whose leg is not, found by halving.
    std::vector<double>& places = lists.alongPlaces;
    places.clear();
    for (const Lane& lane : alongCosts)
        places.push_back(lane.at);
    const double toward = way.toward;
    std::sort(places.begin(), places.end(),
              [toward](double a, double b) { return toward * a > toward * b; });
    std::size_t freeCount = 0, blockedFrom = places.size();
    while (freeCount < blockedFrom) {
        const std::size_t middle = freeCount + (blockedFrom - freeCount) / 2;
        if (free(way.at(places[middle], goalCross), way.border))
            freeCount = middle + 1;
        else
            blockedFrom = middle;
    }
    std::erase_if(alongCosts, [&](const Lane& lane) {
        return (blockedFrom < places.size() && toward * lane.at <= toward * places[blockedFrom]) ||
               tooCloseForCorner(node, way.at(lane.at, goalCross));
    });
    // Without a free last leg no route of this shape is.
    if (alongCosts.empty())
        return {};
    CheapestFirst crossOrder(crossCosts), alongOrder(alongCosts);
    // The free along lanes in order of cost, found only as far as needed.
    std::vector<Lane>& freeAlong = lists.freeAlong;
    freeAlong.clear();
    const auto nthFreeAlong = [&](std::size_t k) -> std::optional<Lane> {
        while (freeAlong.size() <= k) {
            const std::optional<Lane> lane = alongOrder.next();
            if (!lane)
                return std::nullopt;
            freeAlong.push_back(*lane);
        }
        return freeAlong[k];
    };
    int pairsLeft = 512;
    double best = std::numeric_limits<double>::infinity();
    Route cheapest;
    while (const std::optional<Lane> lane = crossOrder.next()) {
        const Lane& c = *lane;
        const std::optional<Lane> cheapestAlong = nthFreeAlong(0);
        if (pairsLeft <= 0 || !cheapestAlong || c.cost + cheapestAlong->cost >= best)
            break;
        const bool outOfLine = std::abs(c.at - startCross) > 0.5;
        const Point first = outOfLine ? way.at(startAlong, c.at) : start;
        if (outOfLine && (tooCloseForCorner(node, first) || !free(start, first)))
            continue;
        for (std::size_t k = 0; pairsLeft > 0; ++k) {
            const std::optional<Lane> a = nthFreeAlong(k);
            if (!a || c.cost + a->cost >= best)
                break;
            --pairsLeft;
            const Point turn = way.at(a->at, outOfLine ? c.at : startCross);
            const Point last = way.at(a->at, goalCross);
            if (tooCloseForCorner(node, turn) || !free(first, turn) || !free(turn, last))
                continue;
            best = c.cost + a->cost;
            cheapest = {start, first, turn, last, way.goal, way.border};
            break;
        }
    }
    return simplifyCollinear(std::move(cheapest));
}

// The cheapest route over the lanes of the box, keeping a lane of its own where it can.
Route searched(const Way& way, RouteSearchTables& tables) {
    const auto search = [&](const std::vector<DrawnRun>& drawn, double endRun, double gap) {
        return searchLanes(way.node, way.start, way.goal, way.side, way.room, way.obstacles,
                           way.around, drawn, way.line, endRun, gap, tables);
    };
    Route route = search(way.drawn, minimumEndRun, kRunGap);
    // Lines already closer than a gap, as the ends of edges crowded onto one side come in:
    // half a gap apart still reads as two lines, and where the ends come closer still, a
    // route beside the next line is better than one on it.
    for (const double gap : {kRunGap / 2, kRunGap / 4})
        if (route.empty())
            route = search(way.drawn, minimumEndRun, gap);
    // A box too crowded for lanes of their own: a route round the obstacles still, with its
    // straight end run where there is room for one.
    if (route.empty())
        route = search({}, minimumEndRun, kRunGap);
    if (route.empty())
        route = search({}, 0, kRunGap);
    if (route.empty()) {
        const bool alongX = way.side == north || way.side == south;
        route = {way.start,
                 alongX ? Point{way.goal.x, way.start.y} : Point{way.start.x, way.goal.y},
                 way.goal};
    }
    route.push_back(way.border);
    return simplifyCollinear(std::move(route));
}

}  // namespace

Route innerRoute(const Rect& node, Point border, const Rect& box,
                 const std::vector<Rect>& obstacles, const std::vector<DrawnRun>& drawn,
                 std::size_t line, RouteSearchTables& tables, const std::vector<Rect>& around) {
    const Way way = wayTo(node, border, box, obstacles, around, drawn, line);
    Route route = oneOrTwoCorners(way, *tables.shapes);
    if (route.empty())
        route = threeCorners(way, *tables.shapes);
    if (route.empty())
        route = searched(way, tables);
    return leavingNode(std::move(route), node);
}

}  // namespace coralith::DiagramLayoutEngine
