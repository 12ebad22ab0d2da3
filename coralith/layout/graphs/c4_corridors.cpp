#include "coralith/layout/graphs/c4_corridors.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <tuple>

#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine::c4 {

namespace {

constexpr double kRowGap = 62;      // the least corridor, with one track in its middle
constexpr double kTrackPitch = 11;  // between two tracks, labels aside
constexpr double kLabelClearance = 2;
constexpr double kCorridorEdge = 16;  // from the outer tracks to the rows
constexpr double kSameLeg = 3;        // legs nearer than this would draw on each other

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
    StackScratch scratch;
    for (std::size_t k = 0; k <= rowCount; ++k)
        stackTracks(k, scratch);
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
    if (count < 2)
        return;  // one track in the middle of the ordinary gap
    // A rising leg and a falling leg at one x meet unless the rising one's track lies above.
    auto& rising = scratch.rising;
    auto& falling = scratch.falling;
    auto& demands = scratch.demands;
    auto& above = scratch.above;
    auto& keys = scratch.keys;
    auto& order = scratch.order;
    rising.clear();
    falling.clear();
    for (std::size_t m = 0; m < count; ++m) {
        const Run& run = runs_[members[m]];
        (run.start.up ? rising : falling).push_back({run.start.x, m});
        (run.end.up ? rising : falling).push_back({run.end.x, m});
    }
    const auto byX = [](const LegAt& a, const LegAt& b) { return a.x < b.x; };
    std::sort(rising.begin(), rising.end(), byX);
    std::sort(falling.begin(), falling.end(), byX);
    demands.clear();
    above.assign(count, 0);
    std::size_t from = 0;
    for (const LegAt& up : rising) {
        while (from < falling.size() && falling[from].x <= up.x - kSameLeg)
            ++from;
        for (std::size_t f = from; f < falling.size() && falling[f].x < up.x + kSameLeg; ++f) {
            if (falling[f].member == up.member)
                continue;
            demands.emplace_back(up.member, falling[f].member);
            ++above[falling[f].member];
        }
    }
    std::sort(demands.begin(), demands.end());
    // Tracks top to bottom: the first by key of the runs nothing must lie above; a cycle of
    // such demands (rare) gives way at the first run by key. Without demands that is the
    // order of the keys.
    keys.clear();
    for (std::size_t m = 0; m < count; ++m) {
        const Run& run = runs_[members[m]];
        const auto [group, key] = trackKey(run.start.x, run.start.up, run.end.x, run.end.up);
        keys.emplace_back(group, key, m);
    }
    std::sort(keys.begin(), keys.end());
    order.resize(count);
    for (std::size_t r = 0; r < count; ++r)
        order[r] = std::get<2>(keys[r]);
    if (!demands.empty())
        orderByDemands(demands, above, scratch);
    // Two labels on neighbouring tracks stand clear of each other; a label clears the line
    // of a neighbouring track.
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
    stacks_[corridor] = offset;
    heights_[corridor] = std::max(kRowGap, offset + 2 * kCorridorEdge);
}

void Corridors::orderByDemands(const std::vector<std::pair<std::size_t, std::size_t>>& demands,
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
    while (order.size() < count) {
        if (ready.empty()) {
            while (done[byKey[firstLeft]])
                ++firstLeft;
            ready.push_back(firstLeft);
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
}

double Corridors::labelX(std::size_t index, double width, const std::vector<double>& trackYs,
                         std::vector<double>& crossing) const {
    const Run& run = runs_[index];
    const double lo = std::min(run.start.x, run.end.x);
    const double hi = std::max(run.start.x, run.end.x);
    const double middle = (lo + hi) / 2;
    if (hi - lo <= width)
        return middle;  // the run has no other place for it
    const double y = trackYs[index];
    const double reach = width / 2 + 1;  // a leg nearer the label's centre than this meets it
    // The legs of the corridor's other runs that cross this track. Most labels meet none of
    // them in the middle: the legs are counted there first and listed only when they meet.
    const auto eachCrossingLeg = [&](const auto& visit) {
        for (const std::size_t other : runsOf(run.corridor)) {
            if (other == index)
                continue;
            // Its rising legs cross when it runs below, its falling legs when above.
            const bool below = trackYs[other] > y;
            const bool above = trackYs[other] < y;
            const Run& crossed = runs_[other];
            if (crossed.start.up ? below : above)
                visit(crossed.start.x);
            if (crossed.end.up ? below : above)
                visit(crossed.end.x);
        }
    };
    double best = middle;
    std::size_t fewest = 0;
    eachCrossingLeg([&](double legX) { fewest += std::abs(legX - middle) < reach ? 1 : 0; });
    if (fewest == 0)
        return best;
    crossing.clear();
    eachCrossingLeg([&](double legX) { crossing.push_back(legX); });
    // The places tried run left to right, so the legs within reach form a window of the
    // sorted legs that only moves right.
    std::sort(crossing.begin(), crossing.end());
    std::size_t first = 0;
    std::size_t end = 0;
    const double step = std::max(4.0, (hi - lo - width) / 32);
    for (double x = lo + width / 2; x <= hi - width / 2; x += step) {
        if (fewest == 0 && x - middle >= std::abs(best - middle))
            break;  // past the middle no place does better than a clear one nearer it
        while (first < crossing.size() && crossing[first] - x <= -reach)
            ++first;
        end = std::max(end, first);
        while (end < crossing.size() && crossing[end] - x < reach)
            ++end;
        const std::size_t n = end - first;
        if (n < fewest || (n == fewest && std::abs(x - middle) < std::abs(best - middle))) {
            fewest = n;
            best = x;
        }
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
    std::vector<double> crossing;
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
        const auto& plate = connections_[c].labelPlate;
        result.labelPoint = {plate ? labelX(lastIndex, plate->width, trackYs, crossing)
                                   : (last.start.x + last.end.x) / 2,
                             y2};
        routed.push_back(std::move(result));
    }
    return routed;
}

}  // namespace coralith::DiagramLayoutEngine::c4
