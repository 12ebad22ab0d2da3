#include "coralith/layout/layered/jog_tracks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace coralith::DiagramLayoutEngine {

namespace {

// Which edges of its span the runs before and after a step come from: one each (a step
// across the span), or both from its start or both from its end (a lane).
enum class Legs : std::uint8_t { across, fromStart, fromEnd };

// A step across the flow: points `segment` and `segment + 1` of route `route`, spanning
// `lo` to `hi` across the flow at `at` along it. `upper` is where the run from the span's
// start side meets it, `lower` where the run on to the span's end side leaves it; a lane's
// two runs meet it at `upper` and `lower` both.
struct Jog {
    std::uint32_t route;
    std::uint32_t segment;
    std::uint32_t span;
    Legs legs;
    double lo;
    double hi;
    double upper;
    double lower;
    double at;

    // Where its runs from the span's start side (`fromStart`) or to its end side meet it.
    int runs(bool fromStart, double (&at)[2]) const {
        if (legs == Legs::across) {
            at[0] = fromStart ? upper : lower;
            return 1;
        }
        if ((legs == Legs::fromStart) != fromStart)
            return 0;
        at[0] = upper;
        at[1] = lower;
        return 2;
    }
};

bool within(double x, const Jog& j) {
    return x > j.lo + 0.5 && x < j.hi - 0.5;
}

// costAbove where a lane is among the two: each of a's runs on to the end side and each of
// b's runs in from the start side counts as a step's one run does.
int costAboveWithLanes(const Jog& a, const Jog& b) {
    double out[2];
    double in[2];
    const int outs = a.runs(false, out);
    const int ins = b.runs(true, in);
    int cost = 0;
    for (int i = 0; i < outs; ++i)
        cost += within(out[i], b) ? 1 : 0;
    for (int k = 0; k < ins; ++k)
        cost += within(in[k], a) ? 1 : 0;
    for (int i = 0; i < outs; ++i)
        for (int k = 0; k < ins; ++k)
            if (std::abs(out[i] - in[k]) < 1)
                cost += 8;
    return cost;
}

// What placing `a` on a track nearer the span's start than `b` costs: a crossing where a's
// run on leaves across b's step, one where b's run in comes across a's step, and much more
// where those two runs would lie on one line between the tracks.
inline int costAbove(const Jog& a, const Jog& b) {
    if (a.legs != Legs::across || b.legs != Legs::across) [[unlikely]]
        return costAboveWithLanes(a, b);
    int cost = (within(a.lower, b) ? 1 : 0) + (within(b.upper, a) ? 1 : 0);
    if (std::abs(a.lower - b.upper) < 1)
        cost += 8;
    return cost;
}

bool overlap(const Jog& a, const Jog& b) {
    return a.lo <= b.hi + 1 && b.lo <= a.hi + 1;
}

}  // namespace

void spreadJogsOverTracks(std::vector<Route>& routes, bool horizontal,
                          const std::vector<FlowSpan>& freeSpans, bool withLanes) {
    if (freeSpans.empty())
        return;
    const auto cross = [horizontal](Point p) { return horizontal ? p.y : p.x; };
    const auto flow = [horizontal](Point p) { return horizontal ? p.x : p.y; };
    // The span that holds a flow coordinate, its edges included.
    const auto spanOf = [&](double f) -> std::ptrdiff_t {
        const auto it =
            std::upper_bound(freeSpans.begin(), freeSpans.end(), f + 0.5,
                             [](double value, const FlowSpan& span) { return value < span.start; });
        if (it == freeSpans.begin())
            return -1;
        const auto span = std::prev(it);
        return f <= span->end + 0.5 ? span - freeSpans.begin() : -1;
    };

    std::vector<Jog> jogs;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        for (std::size_t k = 1; k + 2 < route.size(); ++k) {
            const Point p = route[k], q = route[k + 1];
            if (std::abs(flow(p) - flow(q)) >= 0.5 || std::abs(cross(p) - cross(q)) <= 0.5)
                continue;
            const std::ptrdiff_t s = spanOf(flow(p));
            if (s < 0)
                continue;
            const FlowSpan& span = freeSpans[static_cast<std::size_t>(s)];
            const double before = flow(route[k - 1]), after = flow(route[k + 2]);
            const double lo = std::min(cross(p), cross(q));
            const double hi = std::max(cross(p), cross(q));
            // Only a step whose runs reach both edges of the span may move all across it; a
            // lane, whose runs both reach one edge, may move all along them.
            const bool fromStart = std::min(before, after) <= span.start + 0.5;
            const bool toEnd = std::max(before, after) >= span.end - 0.5;
            if (!fromStart || !toEnd) {
                const bool lane = std::max(before, after) <= span.start + 0.5 ||
                                  std::min(before, after) >= span.end - 0.5;
                if (withLanes && lane)
                    jogs.push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(k),
                                    static_cast<std::uint32_t>(s),
                                    fromStart ? Legs::fromStart : Legs::fromEnd, lo, hi, cross(p),
                                    cross(q), flow(p)});
                continue;
            }
            const bool downwards = before < after;
            jogs.push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(k),
                            static_cast<std::uint32_t>(s), Legs::across, lo, hi,
                            downwards ? cross(p) : cross(q), downwards ? cross(q) : cross(p),
                            flow(p)});
        }
    }
    // By span, then across the flow: each span's overlapping steps are one run of the list.
    std::sort(jogs.begin(), jogs.end(), [](const Jog& a, const Jog& b) {
        if (a.span != b.span)
            return a.span < b.span;
        if (a.lo != b.lo)
            return a.lo < b.lo;
        return a.route != b.route ? a.route < b.route : a.segment < b.segment;
    });

    const auto moveTo = [&](const Jog& jog, double at) {
        Route& route = routes[jog.route];
        (horizontal ? route[jog.segment].x : route[jog.segment].y) = at;
        (horizontal ? route[jog.segment + 1].x : route[jog.segment + 1].y) = at;
    };
    std::vector<std::size_t> order;
    std::vector<int> track;
    for (std::size_t start = 0, end = 0; start < jogs.size(); start = end) {
        double reach = jogs[start].hi;
        end = start + 1;
        while (end < jogs.size() && jogs[end].span == jogs[start].span &&
               jogs[end].lo <= reach + 1) {
            reach = std::max(reach, jogs[end].hi);
            ++end;
        }
        const FlowSpan& span = freeSpans[jogs[start].span];
        const double room = span.end - span.start;
        if (end - start == 1) {
            const double inset = std::min(jogInset, room / 2);
            moveTo(jogs[start], std::clamp(jogs[start].at, span.start + inset, span.end - inset));
            continue;
        }
        // Each step in turn is put above or below those already ordered where it costs the
        // least; ties go to the place nearest the start of the span.
        order.clear();
        for (std::size_t j = start; j < end; ++j) {
            int cost = 0;
            for (const std::size_t q : order)
                cost += costAbove(jogs[j], jogs[q]);
            int fewest = cost;
            std::size_t best = 0;
            for (std::size_t p = 0; p < order.size(); ++p) {
                cost += costAbove(jogs[order[p]], jogs[j]) - costAbove(jogs[j], jogs[order[p]]);
                if (cost < fewest) {
                    fewest = cost;
                    best = p + 1;
                }
            }
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(best), j);
        }
        // The fewest tracks that keep that order: each step one below the lowest of the
        // steps above it that it overlaps.
        track.assign(order.size(), 0);
        int tracks = 1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            for (std::size_t k = 0; k < i; ++k)
                if (overlap(jogs[order[k]], jogs[order[i]]))
                    track[i] = std::max(track[i], track[k] + 1);
            tracks = std::max(tracks, track[i] + 1);
        }
        // Evenly over the span, keeping the inset from its edges while the tracks stay at
        // least 4 apart.
        const double step = room / (tracks + 1);
        double inset = step;
        if (step < jogInset)
            inset = std::max(step, std::min(jogInset, (room - 4.0 * (tracks - 1)) / 2));
        const double gap = tracks > 1 ? (room - 2 * inset) / (tracks - 1) : 0;
        for (std::size_t i = 0; i < order.size(); ++i)
            moveTo(jogs[order[i]], span.start + inset + track[i] * gap);
    }
}

}  // namespace coralith::DiagramLayoutEngine
