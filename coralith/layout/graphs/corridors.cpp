#include "coralith/layout/graphs/corridors.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <tuple>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine::corridors {

namespace {

constexpr double kRowGap = 62;      // the least corridor, with one track in its middle
constexpr double kTrackPitch = 11;  // between two tracks, labels aside
constexpr double kLabelClearance = 2;
constexpr double kLegClearance = 4;   // the least room between a label's plate and a leg beside it
constexpr double kCorridorEdge = 16;  // from the outer tracks to the rows
constexpr double kLabelToRow = 6;     // between an outer track's label and the row
constexpr double kSameLeg = 3;        // legs nearer than this would draw on each other
constexpr double kLegStep = 5;        // how far a leg steps aside from one it would cross

// The order tracks are tried in, top to bottom, before legs that would meet decide: runs
// whose two legs rise go nearest the row above, narrowest first; runs that cross the
// corridor go leftward ones first, by where they come down, then rightward ones from the
// right; runs whose legs both fall go nearest the row below, widest first. Each of these
// keeps a run's legs off the runs it passes.
std::tuple<int, double> trackKey(double startX, bool startUp, double endX, bool endUp) {
    if (startUp && endUp)
        return {0, std::abs(endX - startX)};
    if (!startUp && !endUp)
        return {3, -std::abs(endX - startX)};
    const double upX = startUp ? startX : endX;
    const double downX = startUp ? endX : startX;
    return downX < upX ? std::tuple{1, upX} : std::tuple{2, -upX};
}

}  // namespace

Corridors::Corridors(const std::vector<Rect>& frames, std::size_t rowCount,
                     const std::vector<Connection>& connections)
    : heights_(rowCount + 1, kRowGap), stacks_(rowCount + 1, 0), connections_(connections) {
    // Each relation has one end on each of its two cards; the ends go straight into place
    // card by card, `cardStart[i]` being where card i's begin.
    std::vector<std::size_t> cardStart(frames.size() + 1, 0);
    for (const Connection& link : connections) {
        ++cardStart[link.from + 1];
        ++cardStart[link.to + 1];
    }
    std::partial_sum(cardStart.begin(), cardStart.end(), cardStart.begin());
    std::vector<PortEnd> ends(2 * connections.size());
    std::vector<std::size_t> nextEnd(cardStart.begin(), cardStart.end() - 1);
    const auto addEnd = [&](const PortEnd& end) { ends[nextEnd[end.card]++] = end; };
    runs_.reserve(connections.size());
    firstRun_.reserve(connections.size() + 1);
    const auto addRun = [&](std::size_t c, std::size_t corridor, Leg start, Leg end) {
        runs_.push_back({c, corridor, start, end, false, 0});
        return runs_.size() - 1;
    };
    for (std::size_t c = 0; c < connections.size(); ++c) {
        const Connection& link = connections[c];
        firstRun_.push_back(runs_.size());
        const double towardB = frames[link.to].midX();
        const double towardA = frames[link.from].midX();
        if (link.rowFrom == link.rowTo) {
            // Round through the corridor below the row, or above the last row.
            const bool below = link.rowFrom + 1 < rowCount;
            const std::size_t run =
                addRun(c, below ? link.rowFrom + 1 : link.rowFrom, {0, below}, {0, below});
            addEnd({run, true, link.from, below, towardB});
            addEnd({run, false, link.to, below, towardA});
        } else if (!link.laneX) {
            const bool down = link.rowFrom < link.rowTo;
            const std::size_t run =
                addRun(c, down ? link.rowFrom + 1 : link.rowFrom, {0, down}, {0, !down});
            addEnd({run, true, link.from, down, towardB});
            addEnd({run, false, link.to, !down, towardA});
        } else {
            const bool down = link.rowFrom < link.rowTo;
            const double lane = *link.laneX;
            const std::size_t first =
                addRun(c, down ? link.rowFrom + 1 : link.rowFrom, {0, down}, {lane, !down});
            const std::size_t last =
                addRun(c, down ? link.rowTo : link.rowTo + 1, {lane, down}, {0, !down});
            addEnd({first, true, link.from, down, lane});
            addEnd({last, false, link.to, !down, lane});
        }
        runs_.back().labelled = link.labelPlate.has_value();
    }
    firstRun_.push_back(runs_.size());
    groupRunsByCorridor(rowCount + 1);
    assignPorts(frames, cardStart, ends);
    gatherLanes();
    // The corridors are stacked top down; the lanes crossing the one at hand are kept by x,
    // each taken in at the first corridor it crosses and let go after its last.
    std::vector<Lane> leaving = lanes_;
    std::sort(leaving.begin(), leaving.end(),
              [](const Lane& a, const Lane& b) { return a.before < b.before; });
    StackScratch scratch;
    auto& crossing = scratch.lanes;
    std::size_t entered = 0;
    std::size_t left = 0;
    for (std::size_t k = 0; k <= rowCount; ++k) {
        for (; entered < lanes_.size() && lanes_[entered].after < k; ++entered)
            if (lanes_[entered].after + 1 < lanes_[entered].before)
                crossing.insert(
                    std::upper_bound(crossing.begin(), crossing.end(), lanes_[entered].x),
                    lanes_[entered].x);
        for (; left < leaving.size() && leaving[left].before <= k; ++left)
            if (leaving[left].after + 1 < leaving[left].before)
                crossing.erase(std::lower_bound(crossing.begin(), crossing.end(), leaving[left].x));
        stackTracks(k, scratch);
    }
}

void Corridors::groupRunsByCorridor(std::size_t corridorCount) {
    corridorStart_.assign(corridorCount + 1, 0);
    for (const Run& run : runs_)
        ++corridorStart_[run.corridor + 1];
    std::partial_sum(corridorStart_.begin(), corridorStart_.end(), corridorStart_.begin());
    std::vector<std::size_t> next(corridorStart_.begin(), corridorStart_.end() - 1);
    corridorRuns_.resize(runs_.size());
    for (std::size_t r = 0; r < runs_.size(); ++r)
        corridorRuns_[next[runs_[r].corridor]++] = r;
}

void Corridors::gatherLanes() {
    // A lane runs from the corridor of its relation's first run to that of its last.
    for (const Connection& link : connections_) {
        if (!link.laneX)
            continue;
        const bool down = link.rowFrom < link.rowTo;
        const std::size_t first = down ? link.rowFrom + 1 : link.rowFrom;
        const std::size_t last = down ? link.rowTo : link.rowTo + 1;
        lanes_.push_back({*link.laneX, std::min(first, last), std::max(first, last)});
    }
    std::sort(lanes_.begin(), lanes_.end(),
              [](const Lane& a, const Lane& b) { return a.after < b.after; });
}

void Corridors::assignPorts(const std::vector<Rect>& frames,
                            const std::vector<std::size_t>& cardStart, std::vector<PortEnd>& ends) {
    // A card holds few ends: each card's handful sorted by side, then where they head. Ties
    // keep the order of the relations (a run's index grows with its relation's).
    for (std::size_t card = 0; card < frames.size(); ++card)
        if (cardStart[card + 1] - cardStart[card] > 1)
            std::sort(ends.begin() + static_cast<std::ptrdiff_t>(cardStart[card]),
                      ends.begin() + static_cast<std::ptrdiff_t>(cardStart[card + 1]),
                      [](const PortEnd& a, const PortEnd& b) {
                          return std::tie(a.bottomSide, a.toward, a.run, a.atStart) <
                                 std::tie(b.bottomSide, b.toward, b.run, b.atStart);
                      });
    for (std::size_t first = 0; first < ends.size();) {
        std::size_t last = first;
        while (last < ends.size() && ends[last].card == ends[first].card &&
               ends[last].bottomSide == ends[first].bottomSide)
            ++last;
        const Rect& frame = frames[ends[first].card];
        for (std::size_t j = first; j < last; ++j) {
            const double x = portAlongSide(frame.minX(), frame.maxX(), j - first, last - first);
            Run& run = runs_[ends[j].run];
            (ends[j].atStart ? run.start : run.end).x = x;
        }
        first = last;
    }
}

void Corridors::stackTracks(std::size_t corridor, StackScratch& scratch) {
    const std::span<const std::size_t> members = runsOf(corridor);
    const std::size_t count = members.size();
    if (count == 0)
        return;
    auto& order = scratch.order;
    order.assign(1, 0);
    bool ordered = false;  // whether `order` already stands for the legs' demands as they are
    if (count > 1) {
        // Every leg of the corridor lies in it alone: legs that would be drawn on each other
        // whatever the order are moved apart first, and the labels then find their places
        // between the legs as they stand.
        legDemands(members, scratch);
        sortByKey(members, scratch);
        if (!scratch.demands.empty()) {
            ordered = orderBy(scratch.demands, scratch) || !separateCrossedLegs(members, scratch);
            if (!ordered) {
                legDemands(members, scratch);
                sortByKey(members, scratch);
            }
        }
    }
    // Each label first where the fewest legs of the corridor meet it, as the order of the
    // tracks must then keep those off it; once the order stands, moved along its track where
    // that order left a leg under it.
    auto& legs = scratch.legs;
    legs.clear();
    for (const std::size_t r : members) {
        legs.push_back(runs_[r].start.x);
        legs.push_back(runs_[r].end.x);
    }
    std::sort(legs.begin(), legs.end());
    for (const std::size_t r : members) {
        Run& run = runs_[r];
        if (!run.labelled)
            continue;
        // A run from a side lane holds its label near its card, off the other lanes.
        const double preferred =
            connections_[run.connection].laneX ? run.end.x : (run.start.x + run.end.x) / 2;
        run.labelX = labelX(r, connections_[run.connection].labelPlate->width, legs, true,
                            preferred, scratch.lanes);
    }
    if (count > 1) {
        orderTracks(members, scratch, ordered);
        auto& rank = scratch.rank;
        rank.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            rank[order[i]] = i;
        for (std::size_t m = 0; m < count; ++m) {
            Run& run = runs_[members[m]];
            if (!run.labelled)
                continue;
            // Its rising legs cross a track when it runs below, its falling legs when above;
            // they are gathered only where one of them meets the label where it stands, which
            // the legs by x (from legDemands, as the legs still stand) tell at once.
            const auto crossing = [&](std::size_t o, const Leg& leg) {
                return o != m && (leg.up ? rank[o] > rank[m] : rank[o] < rank[m]);
            };
            const double width = connections_[run.connection].labelPlate->width;
            const double left = run.labelX - width / 2 - 1;
            const double right = run.labelX + width / 2 + 1;
            const auto meets = [&](const std::vector<LegAt>& byX, bool up) {
                const auto first =
                    std::lower_bound(byX.begin(), byX.end(), left,
                                     [](const LegAt& leg, double x) { return leg.x <= x; });
                for (auto leg = first; leg != byX.end() && leg->x < right; ++leg)
                    if (crossing(leg->member, {leg->x, up}))
                        return true;
                return false;
            };
            if (!meets(scratch.rising, true) && !meets(scratch.falling, false))
                continue;
            legs.clear();
            for (std::size_t o = 0; o < count; ++o)
                for (const Leg& leg : {runs_[members[o]].start, runs_[members[o]].end})
                    if (crossing(o, leg))
                        legs.push_back(leg.x);
            std::sort(legs.begin(), legs.end());
            run.labelX = labelX(members[m], width, legs, false, run.labelX, scratch.lanes);
        }
    }
    // Two labels on neighbouring tracks stand clear of each other; a label clears the line
    // of a neighbouring track, and the outer labels the rows.
    const auto halfLabel = [&](std::size_t m) {
        const Run& run = runs_[members[m]];
        const auto& plate = connections_[run.connection].labelPlate;
        return run.labelled && plate ? plate->height / 2 : 0.0;
    };
    double offset = 0;
    double aboveHalf = 0;  // the half label of the track above
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double half = halfLabel(order[i]);
        if (i > 0)
            offset += std::max(kTrackPitch, aboveHalf + half + kLabelClearance);
        runs_[members[order[i]]].offset = offset;
        aboveHalf = half;
    }
    // The stack stands in the middle of its corridor, as far from either row.
    const double edge = std::max(
        kCorridorEdge, std::max(halfLabel(order.front()), halfLabel(order.back())) + kLabelToRow);
    stacks_[corridor] = offset;
    heights_[corridor] = std::max(kRowGap, offset + 2 * edge);
}

void Corridors::legDemands(std::span<const std::size_t> members, StackScratch& scratch) const {
    // A rising leg and a falling leg at one x meet unless the rising one's track lies above.
    auto& rising = scratch.rising;
    auto& falling = scratch.falling;
    auto& demands = scratch.demands;
    rising.clear();
    falling.clear();
    for (std::size_t m = 0; m < members.size(); ++m) {
        const Run& run = runs_[members[m]];
        (run.start.up ? rising : falling).push_back({run.start.x, m, true});
        (run.end.up ? rising : falling).push_back({run.end.x, m, false});
    }
    const auto byX = [](const LegAt& a, const LegAt& b) { return a.x < b.x; };
    std::sort(rising.begin(), rising.end(), byX);
    std::sort(falling.begin(), falling.end(), byX);
    demands.clear();
    std::size_t from = 0;
    for (const LegAt& up : rising) {
        while (from < falling.size() && falling[from].x <= up.x - kSameLeg)
            ++from;
        for (std::size_t f = from; f < falling.size() && falling[f].x < up.x + kSameLeg; ++f)
            if (falling[f].member != up.member)
                demands.emplace_back(up.member, falling[f].member);
    }
    std::sort(demands.begin(), demands.end());
    demands.erase(std::unique(demands.begin(), demands.end()), demands.end());
}

bool Corridors::separateCrossedLegs(std::span<const std::size_t> members, StackScratch& scratch) {
    // Two runs each with a leg where the other's comes down can have no order that keeps
    // both apart: each rising leg that meets a falling one steps aside along its card, to
    // where no falling leg comes down.
    const auto& falling = scratch.falling;
    const auto fallsNear = [&](double x, std::size_t member) {
        const auto first =
            std::lower_bound(falling.begin(), falling.end(), x - kSameLeg,
                             [](const LegAt& leg, double at) { return leg.x <= at; });
        for (auto leg = first; leg != falling.end() && leg->x < x + kSameLeg; ++leg)
            if (leg->member != member)
                return true;
        return false;
    };
    bool moved = false;
    for (const LegAt& up : scratch.rising) {
        if (!fallsNear(up.x, up.member))
            continue;
        for (const double step : {kLegStep, -kLegStep})
            if (!fallsNear(up.x + step, up.member)) {
                Run& run = runs_[members[up.member]];
                (up.atStart ? run.start : run.end).x = up.x + step;
                moved = true;
                break;
            }
    }
    return moved;
}

void Corridors::sortByKey(std::span<const std::size_t> members, StackScratch& scratch) const {
    // The order tracks are tried in before the demands decide.
    auto& keys = scratch.keys;
    keys.clear();
    for (std::size_t m = 0; m < members.size(); ++m) {
        const Run& run = runs_[members[m]];
        const auto [group, key] = trackKey(run.start.x, run.start.up, run.end.x, run.end.up);
        keys.emplace_back(group, key, m);
    }
    std::sort(keys.begin(), keys.end());
}

bool Corridors::orderBy(const std::vector<std::pair<std::size_t, std::size_t>>& wanted,
                        StackScratch& scratch) {
    const std::size_t count = scratch.keys.size();
    auto& order = scratch.order;
    order.resize(count);
    for (std::size_t r = 0; r < count; ++r)
        order[r] = std::get<2>(scratch.keys[r]);
    if (wanted.empty())
        return true;
    auto& above = scratch.above;
    above.assign(count, 0);
    for (const auto& demand : wanted)
        ++above[demand.second];
    return orderByDemands(wanted, above, scratch);
}

void Corridors::orderTracks(std::span<const std::size_t> members, StackScratch& scratch,
                            bool ordered) const {
    const std::size_t count = members.size();
    auto& demands = scratch.demands;  // those of the legs, from legDemands
    // A leg under a label's place ends before it reaches the label: a rising one on a track
    // above the label's, a falling one on a track below. Legs drawn on each other weigh
    // more than a leg under a label: these demands give way where the two cannot both hold.
    auto& soft = scratch.soft;
    soft.clear();
    for (std::size_t m = 0; m < count; ++m) {
        const Run& run = runs_[members[m]];
        if (!run.labelled)
            continue;
        const double reach = connections_[run.connection].labelPlate->width / 2 + kLegClearance;
        const auto within = [&](const std::vector<LegAt>& legs, const auto& add) {
            const auto first =
                std::lower_bound(legs.begin(), legs.end(), run.labelX - reach,
                                 [](const LegAt& leg, double x) { return leg.x <= x; });
            for (auto leg = first; leg != legs.end() && leg->x < run.labelX + reach; ++leg)
                if (leg->member != m)
                    add(leg->member);
        };
        within(scratch.rising, [&](std::size_t other) { soft.emplace_back(other, m); });
        within(scratch.falling, [&](std::size_t other) { soft.emplace_back(m, other); });
    }
    if (soft.empty()) {
        if (!ordered)
            orderBy(demands, scratch);
        return;
    }
    std::sort(soft.begin(), soft.end());
    soft.erase(std::unique(soft.begin(), soft.end()), soft.end());
    const std::size_t hardCount = demands.size();
    demands.insert(demands.end(), soft.begin(), soft.end());
    std::inplace_merge(demands.begin(), demands.begin() + static_cast<std::ptrdiff_t>(hardCount),
                       demands.end());
    demands.erase(std::unique(demands.begin(), demands.end()), demands.end());
    // Tracks top to bottom: the first by key of the runs nothing must lie above; a cycle of
    // such demands gives way at the first run by key.
    if (orderBy(demands, scratch))
        return;
    // A cycle: the legs apart first, then each label's demand that still leaves an order.
    legDemands(members, scratch);
    keepAcyclic(count, soft, scratch);
    orderBy(demands, scratch);
}

void Corridors::keepAcyclic(std::size_t count,
                            const std::vector<std::pair<std::size_t, std::size_t>>& soft,
                            StackScratch& scratch) {
    auto& demands = scratch.demands;
    auto& below = scratch.below;  // per member, the members that must lie below it
    below.assign(count, {});
    for (const auto& [upper, lower] : demands)
        below[upper].push_back(lower);
    auto& seen = scratch.done;
    auto& stack = scratch.ready;
    // Whether `to` must already lie below `from`.
    const auto reaches = [&](std::size_t from, std::size_t to) {
        seen.assign(count, 0);
        stack.assign(1, from);
        seen[from] = 1;
        while (!stack.empty()) {
            const std::size_t m = stack.back();
            stack.pop_back();
            if (m == to)
                return true;
            for (const std::size_t next : below[m])
                if (!seen[next]) {
                    seen[next] = 1;
                    stack.push_back(next);
                }
        }
        return false;
    };
    for (const auto& [upper, lower] : soft)
        if (!reaches(lower, upper)) {
            below[upper].push_back(lower);
            demands.emplace_back(upper, lower);
        }
    std::sort(demands.begin(), demands.end());
    demands.erase(std::unique(demands.begin(), demands.end()), demands.end());
}

bool Corridors::orderByDemands(const std::vector<std::pair<std::size_t, std::size_t>>& demands,
                               std::vector<std::size_t>& above, StackScratch& scratch) {
    // `order` comes in by key; `ready` is a heap of positions in that order, the least on top.
    std::vector<std::size_t>& order = scratch.order;
    std::vector<std::size_t>& byKey = scratch.byKey;
    std::vector<std::size_t>& rank = scratch.rank;
    std::vector<std::size_t>& ready = scratch.ready;
    std::vector<char>& done = scratch.done;
    const std::size_t count = order.size();
    byKey.swap(order);
    rank.resize(count);
    for (std::size_t r = 0; r < count; ++r)
        rank[byKey[r]] = r;
    ready.clear();
    for (std::size_t m = 0; m < count; ++m)
        if (above[m] == 0)
            ready.push_back(rank[m]);
    std::make_heap(ready.begin(), ready.end(), std::greater<>{});
    done.assign(count, 0);
    order.clear();
    std::size_t firstLeft = 0;  // by key, no run before it is still to be placed
    bool met = true;
    while (order.size() < count) {
        if (ready.empty()) {
            while (done[byKey[firstLeft]])
                ++firstLeft;
            ready.push_back(firstLeft);
            met = false;
        }
        std::pop_heap(ready.begin(), ready.end(), std::greater<>{});
        const std::size_t m = byKey[ready.back()];
        ready.pop_back();
        if (done[m])
            continue;
        done[m] = 1;
        order.push_back(m);
        const auto firstDemand =
            std::lower_bound(demands.begin(), demands.end(), std::pair{m, std::size_t{0}});
        for (auto d = firstDemand; d != demands.end() && d->first == m; ++d)
            if (!done[d->second] && --above[d->second] == 0) {
                ready.push_back(rank[d->second]);
                std::push_heap(ready.begin(), ready.end(), std::greater<>{});
            }
    }
    return met;
}

double Corridors::labelX(std::size_t index, double width, std::span<const double> legs,
                         bool ownAmongLegs, double preferred,
                         std::span<const double> corridorLanes) const {
    const Run& run = runs_[index];
    const double lo = std::min(run.start.x, run.end.x);
    const double hi = std::max(run.start.x, run.end.x);
    // A label shorter than its run stays on it; a longer one covers it whole.
    const double from = std::min(lo + width / 2, hi - width / 2);
    const double to = std::max(lo + width / 2, hi - width / 2);
    // A leg nearer the label's centre than this meets it.
    const double reach = width / 2 + kLegClearance;
    // Sorted `xs` nearer `x` than `reach`; none where `x` lies past either end. Few lie that
    // near: they are counted from the first.
    const auto within = [&](std::span<const double> xs, double x) {
        if (xs.empty() || x + reach <= xs.front() || x - reach >= xs.back())
            return std::size_t{0};
        std::size_t count = 0;
        for (auto near = std::upper_bound(xs.begin(), xs.end(), x - reach);
             near != xs.end() && *near < x + reach; ++near)
            ++count;
        return count;
    };
    // The run's own legs never count.
    const auto ownWithin = [&](double x) {
        if (!ownAmongLegs)
            return std::size_t{0};
        return static_cast<std::size_t>(std::abs(run.start.x - x) < reach) +
               static_cast<std::size_t>(std::abs(run.end.x - x) < reach);
    };
    // Legs under the label cost the order of the tracks a demand each; a lane cannot be
    // moved out of its way at all.
    constexpr std::size_t kLaneCost = 1000;
    const auto legCost = [&](double x) { return within(legs, x) - ownWithin(x); };
    double best = std::clamp(preferred, from, to);
    std::size_t least = legCost(best) + kLaneCost * within(corridorLanes, best);
    if (least == 0)
        return best;
    // Only the lanes within reach of the range matter.
    const auto firstLane =
        std::lower_bound(corridorLanes.begin(), corridorLanes.end(), from - reach);
    const std::span<const double> lanes(
        firstLane, std::upper_bound(firstLane, corridorLanes.end(), to + reach));
    const auto cost = [&](double x) { return legCost(x) + kLaneCost * within(lanes, x); };
    // The count changes only where the label's edge passes a leg or a lane: the places just
    // clear of each are tried, and the ends of the range. Once a place meets nothing, only a
    // nearer one can take its place: a place no nearer is outdone.
    const auto outdone = [&](double x) {
        return least == 0 && std::abs(x - preferred) >= std::abs(best - preferred);
    };
    const auto consider = [&](double x) {
        if (x < from || x > to || outdone(x))
            return;
        const bool nearer = std::abs(x - preferred) < std::abs(best - preferred);
        const std::size_t c = cost(x);
        if (c < least || (c == least && nearer)) {
            least = c;
            best = x;
        }
    };
    consider(from);
    consider(to);
    // Only legs within reach of the range matter; beside a lane, only a place that the next
    // lane leaves clear too.
    for (auto x = std::lower_bound(legs.begin(), legs.end(), from - reach);
         x != legs.end() && *x <= to + reach; ++x) {
        consider(*x + reach);
        consider(*x - reach);
    }
    // The places beside the lanes lie left to right: the lanes whose places are outdone left
    // of the preferred one are passed over, and the search ends at an outdone place right of
    // it.
    const double apart = 2 * reach;
    const auto firstTried = std::partition_point(lanes.begin(), lanes.end(), [&](double lane) {
        return lane + reach < preferred && outdone(lane + reach);
    });
    for (auto i = static_cast<std::size_t>(firstTried - lanes.begin()); i < lanes.size(); ++i) {
        const double leftOf = lanes[i] - reach;
        if (leftOf > preferred && outdone(leftOf))
            break;
        const bool clearBefore = i == 0 || lanes[i] - lanes[i - 1] >= apart;
        const bool clearAfter = i + 1 == lanes.size() || lanes[i + 1] - lanes[i] >= apart;
        if (clearAfter)
            consider(lanes[i] + reach);
        if (clearBefore)
            consider(leftOf);
    }
    return best;
}

std::vector<RoutedConnection> Corridors::route(const std::vector<Rect>& frames,
                                               const std::vector<double>& rowTop,
                                               const std::vector<double>& rowBottom) const {
    const std::size_t rows = rowTop.size();
    std::vector<double> firstTrack(heights_.size(), 0);
    for (std::size_t k = 0; k < heights_.size(); ++k) {
        const double top = k == 0 ? rowTop[0] - heights_[0] : rowBottom[k - 1];
        const double bottom = k < rows ? rowTop[k] : rowBottom[rows - 1] + heights_[k];
        firstTrack[k] = top + (bottom - top - stacks_[k]) / 2;
    }
    std::vector<double> trackYs(runs_.size());
    for (std::size_t r = 0; r < runs_.size(); ++r)
        trackYs[r] = firstTrack[runs_[r].corridor] + runs_[r].offset;

    std::vector<RoutedConnection> routed;
    routed.reserve(connections_.size());
    for (std::size_t c = 0; c < connections_.size(); ++c) {
        const Rect& a = frames[connections_[c].from];
        const Rect& b = frames[connections_[c].to];
        const std::size_t firstIndex = firstRun_[c];
        const std::size_t lastIndex = firstRun_[c + 1] - 1;
        const Run& first = runs_[firstIndex];
        const Run& last = runs_[lastIndex];
        const double y1 = trackYs[firstIndex];
        const double y2 = trackYs[lastIndex];
        const Point leave{first.start.x, first.start.up ? a.maxY() : a.minY()};
        const Point arrive{last.end.x, last.end.up ? b.maxY() : b.minY()};
        RoutedConnection result;
        if (lastIndex > firstIndex)
            result.points = {
                leave, {first.start.x, y1}, {first.end.x, y1}, {last.start.x, y2}, {last.end.x, y2},
                arrive};
        else
            result.points = {leave, {first.start.x, y1}, {last.end.x, y2}, arrive};
        result.labelPoint = {last.labelled ? last.labelX : (last.start.x + last.end.x) / 2, y2};
        routed.push_back(std::move(result));
    }
    return routed;
}

}  // namespace coralith::DiagramLayoutEngine::corridors
