#include "coralith/layout/graphs/architecture_runs_apart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine::architecture {

namespace {

constexpr double kSameLine = 1;  // runs less than this apart lie on one line
constexpr double kTogether = 1;  // and share a stretch where they run together for more
constexpr double kClose = 4;     // runs less than this apart read as one line where they
constexpr double kCloseFor = 4;  // run together for more than this
// How far a route searched again keeps off the other routes' lines: as far as it can.
constexpr double kKeepOff[] = {kClose, 2, kSameLine};
constexpr double kShifts[] = {8, 16};
// A route searched again may cost twice as much as the old one and this much more (the
// search costs length plus 14 a bend), enough to go round a service or two; beyond that it
// is not looked for.
constexpr double kBendCost = 14;
constexpr double kDetour = 160;
constexpr std::size_t kLeastStates = 50000;

// A straight piece of a route, level (on the line y = `line`) or upright (x = `line`), from
// `lo` to `hi` along it; the route's first and last pieces hold its ports.
struct Run {
    bool level = false;
    double line = 0;
    double lo = 0;
    double hi = 0;
    std::optional<Point> port;  // the port this piece leaves or enters, if any
};

template <typename Visit>
void forEachRun(const Route& route, Visit&& visit) {
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const Point a = route[k];
        const Point b = route[k + 1];
        const std::optional<Point> port = k == 0                  ? std::optional(a)
                                          : k + 2 == route.size() ? std::optional(b)
                                                                  : std::nullopt;
        if (std::abs(a.y - b.y) < 0.5 && a.x != b.x)
            visit(Run{true, a.y, std::min(a.x, b.x), std::max(a.x, b.x), port});
        else if (std::abs(a.x - b.x) < 0.5 && a.y != b.y)
            visit(Run{false, a.x, std::min(a.y, b.y), std::max(a.y, b.y), port});
    }
}

// Pieces that leave one port together, as the edges of a junction do from its middle, are
// one stretch by design.
bool fromOnePort(const Run& a, const Run& b) {
    return a.port && b.port && std::abs(a.port->x - b.port->x) < 0.5 &&
           std::abs(a.port->y - b.port->y) < 0.5;
}

double together(const Run& a, const Run& b) {
    return std::min(a.hi, b.hi) - std::max(a.lo, b.lo);
}

bool onOneLine(double apart, double along) {
    return apart < kSameLine && along > kTogether;
}

bool close(double apart, double along) {
    return apart < kClose && along > kCloseFor;
}

// How badly a route lies on the others: the stretches it shares with them, then the
// stretches it runs close beside them.
struct Clash {
    std::size_t shared = 0;
    std::size_t close = 0;
    auto operator<=>(const Clash&) const = default;
};

bool samePair(const RouteEnds& a, const RouteEnds& b) {
    return (a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from);
}

// How piece `a` of route `r` lies on piece `b` of route `s`.
Clash clash(const Run& a, std::size_t r, const Run& b, std::size_t s,
            const std::vector<RouteEnds>& ends) {
    if (r == s || samePair(ends[r], ends[s]) || fromOnePort(a, b))
        return {};
    const double apart = std::abs(a.line - b.line);
    const double along = together(a, b);
    if (onOneLine(apart, along))
        return {1, 0};
    if (close(apart, along))
        return {0, 1};
    return {};
}

// Whether two routes joining different services lie on one line, or close beside each
// other: a sweep, cheap where nothing does.
bool anyClash(const std::vector<Route>& routes, const std::vector<RouteEnds>& ends) {
    for (const bool level : {true, false}) {
        std::vector<Run> runs;
        std::vector<std::size_t> owners;
        std::vector<LineStretch> stretches;
        for (std::size_t r = 0; r < routes.size(); ++r)
            forEachRun(routes[r], [&](const Run& run) {
                if (run.level != level)
                    return;
                stretches.push_back({run.line, run.lo, run.hi, runs.size(), true});
                runs.push_back(run);
                owners.push_back(r);
            });
        if (anyPairAlongside(
                stretches, kClose, kTogether, [&](const LineStretch& a, const LineStretch& b) {
                    return clash(runs[a.id], owners[a.id], runs[b.id], owners[b.id], ends) !=
                           Clash{};
                }))
            return true;
    }
    return false;
}

// The runs of every route, level and upright apart, filed by their lines.
class RunsByLine {
  public:
    explicit RunsByLine(const std::vector<Route>& routes) { file(routes); }

    void file(const std::vector<Route>& routes) {
        for (const int level : {0, 1}) {
            runs_[level].clear();
            owners_[level].clear();
            lines_[level].clear();
        }
        for (std::size_t r = 0; r < routes.size(); ++r)
            forEachRun(routes[r], [&](const Run& run) {
                const int level = run.level ? 1 : 0;
                lines_[level].add(run.line, run.lo, run.hi, runs_[level].size());
                runs_[level].push_back(run);
                owners_[level].push_back(r);
            });
        for (auto& lines : lines_)
            lines.sort();
    }

    // Calls visit(other, route) for each run of the same direction as `run` whose line lies
    // within `across` of its line and that may run beside it.
    template <typename Visit>
    void near(const Run& run, double across, Visit&& visit) const {
        const int level = run.level ? 1 : 0;
        lines_[level].near(run.line, across, run.lo, run.hi,
                           [&](std::size_t i) { visit(runs_[level][i], owners_[level][i]); });
    }

  private:
    std::vector<Run> runs_[2];
    std::vector<std::size_t> owners_[2];
    StretchLines lines_[2];
};

// How `route`, standing for route `r`, lies on the routes joining other services; into
// `clashing`, when given, the routes it lies on.
Clash clashes(const RunsByLine& runs, const Route& route, std::size_t r,
              const std::vector<RouteEnds>& ends, std::vector<std::size_t>* clashing) {
    Clash total;
    forEachRun(route, [&](const Run& run) {
        runs.near(run, kClose, [&](const Run& other, std::size_t owner) {
            const Clash one = clash(run, r, other, owner, ends);
            if (one == Clash{})
                return;
            total.shared += one.shared;
            total.close += one.close;
            if (clashing)
                clashing->push_back(owner);
        });
    });
    return total;
}

// Lines 8 and 16 points either side of every run of the routes: upright ones into `xs`,
// level ones into `ys`.
void addGuides(const Route& route, std::vector<double>& xs, std::vector<double>& ys) {
    forEachRun(route, [&](const Run& run) {
        for (const double shift : kShifts) {
            (run.level ? ys : xs).push_back(run.line - shift);
            (run.level ? ys : xs).push_back(run.line + shift);
        }
    });
}

// Route `r` searched again from stub to stub, on lines beside its own runs and those of
// the routes it meets, kept off the lines of the others (it may cross them): 4 points off,
// else 2, else off their very lines; a route costing more than twice the old one and
// kDetour is not looked for, and the searches stop once the router has expanded
// `lastState` states in all. Nothing when no route found lies on the others less than
// `before` says.
std::optional<Route> searchedAgain(const std::vector<Route>& routes, std::size_t r,
                                   const std::vector<RouteEnds>& ends, const RunsByLine& runs,
                                   GridRouter& router, Clash before, std::size_t lastState) {
    std::vector<std::size_t> clashing;
    clashes(runs, routes[r], r, ends, &clashing);
    Detour detour;
    addGuides(routes[r], detour.xs, detour.ys);
    for (const std::size_t other : clashing)
        addGuides(routes[other], detour.xs, detour.ys);
    double cost = 0;
    for (std::size_t k = 0; k + 1 < routes[r].size(); ++k)
        cost += std::abs(routes[r][k + 1].x - routes[r][k].x) +
                std::abs(routes[r][k + 1].y - routes[r][k].y) + (k > 0 ? kBendCost : 0);
    detour.maxCost = 2 * cost + kDetour;
    for (const double keepOff : kKeepOff) {
        if (router.statesExpanded() >= lastState)
            break;
        detour.maxStates = lastState - router.statesExpanded();
        detour.avoid = [&, keepOff](Point from, Point to) {
            const Run move =
                from.y == to.y ? Run{true, from.y, std::min(from.x, to.x), std::max(from.x, to.x)}
                               : Run{false, from.x, std::min(from.y, to.y), std::max(from.y, to.y)};
            bool along = false;
            runs.near(move, keepOff, [&](const Run& other, std::size_t owner) {
                along = along ||
                        (owner != r && !samePair(ends[owner], ends[r]) &&
                         std::abs(other.line - move.line) < keepOff && together(move, other) > 0);
            });
            return along;
        };
        const auto path = router.route(ends[r].fromStub, ends[r].toStub, detour);
        if (!path || path->size() < 2)
            continue;
        Route candidate{ends[r].fromPort};
        candidate.insert(candidate.end(), path->begin(), path->end());
        candidate.push_back(ends[r].toPort);
        simplifyCollinearInPlace(candidate);
        if (clashes(runs, candidate, r, ends, nullptr) < before)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace

void keepRoutesApart(std::vector<Route>& routes, const std::vector<RouteEnds>& ends,
                     GridRouter& router) {
    if (!anyClash(routes, ends))
        return;
    // The searches made again may expand as many states as the first ones did, and
    // never fewer than kLeastStates: a dense diagram keeps the time of its layout.
    const std::size_t lastState =
        router.statesExpanded() + std::max(router.statesExpanded(), kLeastStates);
    RunsByLine runs(routes);
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (std::size_t r = 0; r < routes.size(); ++r) {
            const Clash before = clashes(runs, routes[r], r, ends, nullptr);
            if (before == Clash{})
                continue;
            const auto candidate = searchedAgain(routes, r, ends, runs, router, before, lastState);
            if (!candidate)
                continue;
            routes[r] = std::move(*candidate);
            runs.file(routes);
            changed = true;
        }
        if (!changed)
            break;
    }
}

}  // namespace coralith::DiagramLayoutEngine::architecture
