#include "coralith/layout/layered/route_cleanup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

namespace {

double crossOf(Point p, bool horizontal) {
    return horizontal ? p.y : p.x;
}
double flowOf(Point p, bool horizontal) {
    return horizontal ? p.x : p.y;
}
void setCross(Point& p, bool horizontal, double value) {
    (horizontal ? p.y : p.x) = value;
}

struct Run {
    std::size_t route;
    std::size_t segment;
    double fixed;
    double lo;
    double hi;
    bool movable;
};

// The runs by their lines, kept so as runs move, so that the runs near a run are found
// without looking at the others on its line.
class RunsByCross {
  public:
    // The runs of one pass; the storage serves the next.
    void reset(const std::vector<Run>& runs) {
        lines_.clear();
        lines_.reserve(runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
            lines_.add(runs[i].fixed, runs[i].lo, runs[i].hi, i);
        lines_.sort();
    }

    // The runs from index `first` on whose line lies within 4 points of `run`'s and which
    // overlap it by more than 4, by index. A point more is taken in each way, so that no
    // rounding leaves one out; the caller measures.
    void near(const Run& run, std::size_t first, std::vector<std::size_t>& out) const {
        out.clear();
        lines_.near(run.fixed, 5, run.lo + 3, run.hi - 3, [&](std::size_t i) {
            if (i >= first)
                out.push_back(i);
        });
        std::sort(out.begin(), out.end());
    }

    // Run `index` moved from line `from` to line `to`.
    void move(std::size_t index, const Run& run, double from, double to) {
        lines_.move(index, run.lo, from, to);
    }

  private:
    StretchLines lines_;
};

// A frame that holds the route's first or last point belongs to one of its ends.
bool holdsAnEnd(const Rect& r, const Route& route) {
    const auto holds = [&r](Point p) {
        return p.x >= r.minX() - 1 && p.x <= r.maxX() + 1 && p.y >= r.minY() - 1 &&
               p.y <= r.maxY() + 1;
    };
    return holds(route.front()) || holds(route.back());
}

// Whether moving segment k of the route by `shift` across the flow takes it, or the
// segments on either side of it, through an obstacle that is not one of the route's ends.
// `along` files the obstacles along the flow.
bool moveMeetsObstacle(const Route& route, std::size_t k, double shift, bool horizontal,
                       const std::vector<Rect>& obstacles, const FramesAlong& along) {
    if (obstacles.empty())
        return false;
    // The segment and its neighbours: at most four points.
    const std::size_t first = k > 0 ? k - 1 : k;
    const std::size_t last = std::min(k + 2, route.size() - 1);
    std::array<Point, 4> moved;
    const std::size_t count = last - first + 1;
    std::copy(route.begin() + static_cast<std::ptrdiff_t>(first),
              route.begin() + static_cast<std::ptrdiff_t>(last) + 1, moved.begin());
    for (const std::size_t i : {k, k + 1})
        setCross(moved[i - first], horizontal, crossOf(moved[i - first], horizontal) + shift);
    // An obstacle clear of the moved points' bounding box meets none of their segments.
    double minX = moved[0].x, maxX = moved[0].x, minY = moved[0].y, maxY = moved[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, moved[i].x);
        maxX = std::max(maxX, moved[i].x);
        minY = std::min(minY, moved[i].y);
        maxY = std::max(maxY, moved[i].y);
    }
    return along.any(horizontal ? minX : minY, horizontal ? maxX : maxY, [&](std::size_t o) {
        const Rect& obstacle = obstacles[o];
        if (maxX <= obstacle.minX() + 1 || minX >= obstacle.maxX() - 1 ||
            maxY <= obstacle.minY() + 1 || minY >= obstacle.maxY() - 1)
            return false;
        if (holdsAnEnd(obstacle, route))
            return false;
        for (std::size_t i = 0; i + 1 < count; ++i)
            if (segmentEnters(moved[i], moved[i + 1], obstacle, 1))
                return true;
        return false;
    });
}

// The runs of the routes: every segment that runs along the flow for more than 4, in route
// order; whether any is movable.
bool collectRuns(const std::vector<Route>& routes, bool horizontal, std::vector<Run>& runs) {
    runs.clear();
    bool anyMovable = false;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const Point a = route[k];
            const Point b = route[k + 1];
            if (std::abs(crossOf(a, horizontal) - crossOf(b, horizontal)) >= 0.5)
                continue;
            if (std::abs(flowOf(a, horizontal) - flowOf(b, horizontal)) <= 4)
                continue;
            const bool movable = k > 0 && k + 2 < route.size();
            runs.push_back({r, k, crossOf(a, horizontal),
                            std::min(flowOf(a, horizontal), flowOf(b, horizontal)),
                            std::max(flowOf(a, horizontal), flowOf(b, horizontal)), movable});
            anyMovable = anyMovable || movable;
        }
    }
    return anyMovable;
}

// Storage for every segment of the routes: moves keep the count of runs.
std::size_t segmentCount(const std::vector<Route>& routes) {
    std::size_t segments = 0;
    for (const Route& route : routes)
        segments += route.size();
    return segments;
}

}  // namespace

bool runsMayMeet(const std::vector<Route>& routes, bool horizontal) {
    std::vector<Run> runs;
    runs.reserve(segmentCount(routes));
    if (!collectRuns(routes, horizontal, runs))
        return false;
    std::vector<LineStretch> stretches;
    stretches.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        stretches.push_back({runs[i].fixed, runs[i].lo, runs[i].hi, i, runs[i].movable});
    return anyPairAlongside(stretches, 4, 4, [&](const LineStretch& a, const LineStretch& b) {
        return runs[a.id].route != runs[b.id].route;
    });
}

void separateRuns(std::vector<Route>& routes, bool horizontal, double minSep,
                  const std::vector<Rect>& obstacles) {
    separateRuns(routes, horizontal, minSep, obstacles, FramesAlong(obstacles, horizontal));
}

void separateRuns(std::vector<Route>& routes, bool horizontal, double minSep,
                  const std::vector<Rect>& obstacles, const FramesAlong& obstaclesAlong) {
    std::vector<std::size_t> near;
    std::vector<Run> runs;
    runs.reserve(segmentCount(routes));
    RunsByCross byCross;
    for (int pass = 0; pass < 4; ++pass) {
        // Only a movable run moves: without one, nothing can.
        if (!collectRuns(routes, horizontal, runs))
            break;
        // Each run is compared with the later runs within 4 points of its line, in run order;
        // the others cannot be moved by it. A run that moves is compared from then on with
        // the later runs near its new line.
        byCross.reset(runs);
        bool moved = false;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            Run& a = runs[i];
            std::size_t from = i + 1;
            for (bool aMoved = true; aMoved;) {
                aMoved = false;
                byCross.near(a, from, near);
                for (const std::size_t j : near) {
                    Run& b = runs[j];
                    if (a.route == b.route)
                        continue;
                    if (std::abs(a.fixed - b.fixed) >= 4)
                        continue;
                    if (std::min(a.hi, b.hi) - std::max(a.lo, b.lo) <= 4)
                        continue;
                    if (!a.movable && !b.movable)
                        continue;
                    Run& mover = a.movable ? a : b;
                    const Run& other = a.movable ? b : a;
                    const double target =
                        other.fixed <= mover.fixed ? other.fixed + minSep : other.fixed - minSep;
                    const double shift = target - mover.fixed;
                    Route& route = routes[mover.route];
                    if (moveMeetsObstacle(route, mover.segment, shift, horizontal, obstacles,
                                          obstaclesAlong))
                        continue;
                    for (const std::size_t k : {mover.segment, mover.segment + 1})
                        setCross(route[k], horizontal, crossOf(route[k], horizontal) + shift);
                    byCross.move(a.movable ? i : j, mover, mover.fixed, target);
                    mover.fixed = target;
                    moved = true;
                    if (a.movable) {
                        from = j + 1;
                        aMoved = true;
                        break;
                    }
                }
            }
        }
        if (!moved)
            break;
    }
    for (Route& route : routes)
        simplifyCollinearInPlace(route);
}

void straightenJogs(std::vector<Route>& routes, bool horizontal, double maxJog,
                    const std::vector<Rect>& obstacles) {
    straightenJogs(routes, horizontal, maxJog, obstacles, FramesAlong(obstacles, horizontal));
}

void straightenJogs(std::vector<Route>& routes, bool horizontal, double maxJog,
                    const std::vector<Rect>& obstacles, const FramesAlong& obstaclesAlong) {
    const auto cross = [&](Point p) { return crossOf(p, horizontal); };
    const auto flow = [&](Point p) { return flowOf(p, horizontal); };
    // The route with the step at k removed, or nothing when that would push a run into an
    // obstacle.
    const auto straightened = [&](const Route& route, std::size_t k) -> std::optional<Route> {
        const std::size_t count = route.size();
        Route result = route;
        Point& a = result[k - 1];
        Point& b = result[k];
        Point& c = result[k + 1];
        Point& d = result[k + 2];
        if (k == 1) {
            setCross(c, horizontal, cross(b));
            setCross(d, horizontal, cross(b));
        } else if (k == count - 3) {
            setCross(a, horizontal, cross(c));
            setCross(b, horizontal, cross(c));
        } else if (std::abs(flow(d) - flow(c)) <= std::abs(flow(b) - flow(a))) {
            setCross(c, horizontal, cross(b));
            setCross(d, horizontal, cross(b));
        } else {
            setCross(a, horizontal, cross(c));
            setCross(b, horizontal, cross(c));
        }
        // The moved run and the steps beside it must not be pushed into an obstacle: one
        // they enter reaches into their stretch along the flow.
        const std::size_t first = k > 1 ? k - 2 : 0;
        const std::size_t last = std::min(k + 2, count - 2);
        double lo = flow(result[first]);
        double hi = lo;
        for (std::size_t i = first + 1; i <= last + 1; ++i) {
            lo = std::min(lo, flow(result[i]));
            hi = std::max(hi, flow(result[i]));
        }
        const bool pushedIn = obstaclesAlong.any(lo, hi, [&](std::size_t o) {
            const Rect& obstacle = obstacles[o];
            if (holdsAnEnd(obstacle, route))
                return false;
            for (std::size_t i = first; i <= last; ++i)
                if (segmentEnters(result[i], result[i + 1], obstacle, 1) &&
                    !segmentEnters(route[i], route[i + 1], obstacle, 1))
                    return true;
            return false;
        });
        if (pushedIn)
            return std::nullopt;
        return simplifyCollinear(std::move(result));
    };
    for (Route& route : routes) {
        for (int fix = 0; fix < 6; ++fix) {
            const std::size_t count = route.size();
            std::optional<Route> fixed;
            bool stop = false;
            for (std::size_t k = 1; k + 2 < count && !fixed && !stop; ++k) {
                const Point a = route[k - 1], b = route[k], c = route[k + 1], d = route[k + 2];
                const double step = std::abs(cross(b) - cross(c));
                if (!(step > 0.5 && step <= maxJog && std::abs(flow(b) - flow(c)) < 0.5))
                    continue;
                if (!(std::abs(cross(a) - cross(b)) < 0.5 && std::abs(cross(c) - cross(d)) < 0.5))
                    continue;
                if (!(std::abs(flow(a) - flow(b)) > 0.5 && std::abs(flow(c) - flow(d)) > 0.5))
                    continue;
                // A lone step between the two end segments stays; a step that an obstacle
                // keeps in place lets the search go on to the next one.
                stop = k == 1 && count == 4;
                if (!stop)
                    fixed = straightened(route, k);
            }
            if (!fixed)
                break;
            route = std::move(*fixed);
        }
    }
}

void rerouteBackEdgesThroughGutter(std::vector<Route>& routes,
                                   const std::set<std::size_t>& backEdges,
                                   const std::vector<Rect>& frames,
                                   const std::vector<IndexEdge>& ends,
                                   const std::vector<int>& nodeNumbers, bool horizontal) {
    if (backEdges.empty())
        return;
    std::vector<Rect> nodeFrames;
    for (const int v : nodeNumbers)
        if (v >= 0)
            nodeFrames.push_back(frames[static_cast<std::size_t>(v)]);
    rerouteBackEdgesThroughGutter(routes, backEdges, frames, ends, nodeNumbers, horizontal,
                                  FramesAlong(nodeFrames, horizontal));
}

void rerouteBackEdgesThroughGutter(std::vector<Route>& routes,
                                   const std::set<std::size_t>& backEdges,
                                   const std::vector<Rect>& frames,
                                   const std::vector<IndexEdge>& ends,
                                   const std::vector<int>& nodeNumbers, bool horizontal,
                                   const FramesAlong& nodesAlong) {
    if (backEdges.empty())
        return;
    // The number of each node `nodesAlong` files, in its order.
    std::vector<int> filed;
    filed.reserve(nodeNumbers.size());
    for (const int v : nodeNumbers)
        if (v >= 0)
            filed.push_back(v);
    if (filed.empty())
        return;

    double far = -std::numeric_limits<double>::max();
    double near = std::numeric_limits<double>::max();
    for (const int v : filed) {
        const Rect& r = frames[static_cast<std::size_t>(v)];
        far = std::max(far, horizontal ? r.maxY() : r.maxX());
        near = std::min(near, horizontal ? r.minY() : r.minX());
    }
    far += 20;
    near -= 20;

    // A route may graze a node by up to 6 points but not run through it. A node it runs
    // through reaches into its stretch along the flow.
    const auto nodeClear = [&](const Route& route, int from, int to) {
        const RouteBounds box = RouteBounds::of(route);
        return !nodesAlong.any(horizontal ? box.minX : box.minY, horizontal ? box.maxX : box.maxY,
                               [&](std::size_t n) {
                                   const int v = filed[n];
                                   const Rect& frame = frames[static_cast<std::size_t>(v)];
                                   if (v == from || v == to)
                                       return false;
                                   const Rect r = frame.outset(-2, -2);
                                   if (r.width <= 0 || r.height <= 0)
                                       return false;
                                   for (std::size_t k = 0; k + 1 < route.size(); ++k) {
                                       const Point p = route[k], q = route[k + 1];
                                       const double ox = std::min(r.maxX(), std::max(p.x, q.x)) -
                                                         std::max(r.minX(), std::min(p.x, q.x));
                                       const double oy = std::min(r.maxY(), std::max(p.y, q.y)) -
                                                         std::max(r.minY(), std::min(p.y, q.y));
                                       if (ox >= 0 && oy >= 0 && std::max(ox, oy) > 6)
                                           return true;
                                   }
                                   return false;
                               });
    };
    // A route whose box lies more than a point away from a candidate's neither doubles nor
    // crosses it.
    std::vector<RouteBounds> routeBounds;
    routeBounds.reserve(routes.size());
    for (const Route& route : routes)
        routeBounds.push_back(RouteBounds::of(route));
    const auto reachOf = [](const Route& route) {
        RouteBounds box = RouteBounds::of(route);
        return RouteBounds{box.minX - 1, box.minY - 1, box.maxX + 1, box.maxY + 1};
    };
    const auto doublesAnotherRoute = [&](const Route& candidate, std::size_t e) {
        const RouteBounds reach = reachOf(candidate);
        for (std::size_t o = 0; o < routes.size(); ++o) {
            if (o == e || routes[o].size() < 2 || !routeBounds[o].meets(reach))
                continue;
            const Route& other = routes[o];
            for (std::size_t k = 0; k + 1 < candidate.size(); ++k)
                for (std::size_t l = 0; l + 1 < other.size(); ++l)
                    if (sharedRun(candidate[k], candidate[k + 1], other[l], other[l + 1]) > 1)
                        return true;
        }
        return false;
    };
    const auto crossings = [&](const Route& route, std::size_t e) {
        const RouteBounds reach = reachOf(route);
        long long count = 0;
        for (std::size_t o = 0; o < routes.size(); ++o) {
            if (o == e || routes[o].size() < 2 || !routeBounds[o].meets(reach))
                continue;
            const Route& other = routes[o];
            for (std::size_t k = 0; k + 1 < route.size(); ++k)
                for (std::size_t l = 0; l + 1 < other.size(); ++l)
                    if (segmentsCrossProperly(route[k], route[k + 1], other[l], other[l + 1]))
                        ++count;
        }
        return count;
    };

    for (const std::size_t e : backEdges) {
        if (e >= ends.size() || e >= routes.size())
            continue;
        if (routes[e].size() < 4 || frames.empty())
            continue;
        const auto [from, to] = ends[e];
        if (from < 0 || to < 0)
            continue;
        const Rect a = frames[static_cast<std::size_t>(from)];
        const Rect b = frames[static_cast<std::size_t>(to)];

        const long long base = crossings(routes[e], e);
        const std::size_t limit = std::max<std::size_t>(routes[e].size(), 3);
        std::optional<Route> best;
        long long bestCrossings = std::numeric_limits<long long>::max();
        double bestDistance = std::numeric_limits<double>::max();
        for (const bool farSide : {true, false}) {
            if (!farSide && near < 12)
                continue;
            const double g = farSide ? far : near;
            Route points;
            if (!horizontal) {
                const double ax = farSide ? a.maxX() : a.minX();
                const double bx = farSide ? b.maxX() : b.minX();
                points = {{ax, a.midY()}, {g, a.midY()}, {g, b.midY()}, {bx, b.midY()}};
            } else {
                const double ay = farSide ? a.maxY() : a.minY();
                const double by = farSide ? b.maxY() : b.minY();
                points = {{a.midX(), ay}, {a.midX(), g}, {b.midX(), g}, {b.midX(), by}};
            }
            Route candidate = simplifyCollinear(std::move(points));
            if (!nodeClear(candidate, from, to))
                continue;
            if (candidate.size() >= limit)
                continue;
            if (doublesAnotherRoute(candidate, e))
                continue;
            const long long c = crossings(candidate, e);
            if (c > base)
                continue;
            const double side =
                farSide ? (horizontal ? a.maxY() : a.maxX()) : (horizontal ? a.minY() : a.minX());
            const double distance = std::abs(g - side);
            if (c < bestCrossings || (c == bestCrossings && distance < bestDistance)) {
                best = std::move(candidate);
                bestCrossings = c;
                bestDistance = distance;
            }
        }
        if (best) {
            routes[e] = std::move(*best);
            routeBounds[e] = RouteBounds::of(routes[e]);
        }
    }
}

void rerouteBackEdgesThroughGutter(std::vector<Route>& routes,
                                   const std::set<std::size_t>& backEdges, const Flowchart& chart,
                                   const std::unordered_map<std::string, Rect>& frames,
                                   bool horizontal) {
    if (backEdges.empty())
        return;
    // Every frame numbered.
    std::vector<Rect> numbered;
    std::unordered_map<std::string_view, int> numberOf;
    numberOf.reserve(frames.size());
    for (const auto& [id, frame] : frames) {
        numberOf.emplace(id, static_cast<int>(numbered.size()));
        numbered.push_back(frame);
    }
    const auto number = [&](std::string_view id) {
        const auto it = numberOf.find(id);
        return it == numberOf.end() ? -1 : it->second;
    };
    std::vector<int> nodeNumbers;
    for (const auto& node : chart.nodes)
        nodeNumbers.push_back(number(node.id));
    std::vector<IndexEdge> ends;
    for (const auto& edge : chart.edges)
        ends.emplace_back(number(edge.from), number(edge.to));
    rerouteBackEdgesThroughGutter(routes, backEdges, numbered, ends, nodeNumbers, horizontal);
}

}  // namespace coralith::DiagramLayoutEngine
