#include "coralith/layout/layered/label_room.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/layered_routes.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// Times the labels are placed again with longer gaps.
constexpr int kRounds = 3;

// A run of a route along the flow: where it lies across the flow, and its stretch along it.
struct FlowRun {
    double cross, from, to;
};

// Calls visit(run) for each run of `route` along the flow.
template <typename Visit>
void forEachFlowRun(const Route& route, bool horizontal, Visit&& visit) {
    for (std::size_t k = 1; k < route.size(); ++k) {
        const Point a = route[k - 1];
        const Point b = route[k];
        const double flowA = horizontal ? a.x : a.y;
        const double flowB = horizontal ? b.x : b.y;
        const double crossA = horizontal ? a.y : a.x;
        const double crossB = horizontal ? b.y : b.x;
        if (std::abs(crossA - crossB) < 0.5)
            visit(FlowRun{crossA, std::min(flowA, flowB), std::max(flowA, flowB)});
    }
}

// The runs along the flow of every edge's route that reach into one of `gaps` (in order, apart),
// in the order of where they lie across it, so that those near a line are found without
// looking at the others.
class FlowRuns {
  public:
    FlowRuns(const std::vector<FlowchartLayout::PlacedEdge>& edges, bool horizontal,
             const std::vector<FlowSpan>& gaps) {
        for (std::size_t e = 0; e < edges.size(); ++e)
            forEachFlowRun(edges[e].points, horizontal, [&](const FlowRun& run) {
                // The first gap ending after the run starts is the first it may reach.
                const auto gap = std::upper_bound(
                    gaps.begin(), gaps.end(), run.from,
                    [](double value, const FlowSpan& span) { return value < span.end; });
                if (gap != gaps.end() && gap->start < run.to)
                    runs_.push_back({run, e});
            });
        std::sort(runs_.begin(), runs_.end(),
                  [](const Entry& a, const Entry& b) { return a.run.cross < b.run.cross; });
    }

    // Calls visit(run) for each run of an edge other than `own` that lies strictly between
    // `lo` and `hi` across the flow.
    template <typename Visit>
    void forEachBetween(double lo, double hi, std::size_t own, Visit&& visit) const {
        for (auto at = std::upper_bound(
                 runs_.begin(), runs_.end(), lo,
                 [](double value, const Entry&entry) { return value < entry.run.cross; });
             at != runs_.end() && at->run.cross < hi; ++at)
            if (at->edge != own)
                visit(at->run);
    }

  private:
    struct Entry {
        FlowRun run;
        std::size_t edge;
    };
    std::vector<Entry> runs_;
};

// Where the gap `span` may open so that the label of edge `own`, whose plate is `plate`, gets a
// stretch of its own line clear of the others: a flow line across the gap where the label
// could stand by its own run, on it or to either side as the placement sets a label, with no
// other run across that line under it. Just before the next layer first, where a longer run
// into it clears the label; else just before or past an end of a run inside the gap, its own
// or another's, where the lines beside its own have stepped away or not yet come in (lines
// fanned out of one node part one after the other), the nearest to the next layer first, and
// there the label beside its line must stand nearer to it than to any other run. None where
// other lines pass too close on both sides at every line, as no length clears the label then.
std::optional<double> cutClearingLabel(const std::vector<FlowchartLayout::PlacedEdge>& edges,
                                       const FlowRuns& runs, std::size_t own, const FlowSpan& span,
                                       Size plate, bool horizontal) {
    // The runs that reach into the gap.
    const auto inGap = [&](const FlowRun& run) {
        return run.from < span.end && span.start < run.to;
    };
    std::vector<FlowRun> mine;
    forEachFlowRun(edges[own].points, horizontal, [&](const FlowRun& run) {
        if (inGap(run))
            mine.push_back(run);
    });
    if (mine.empty())
        return std::nullopt;
    const double across = horizontal ? plate.height : plate.width;
    // Only runs within a plate and twice its gap of one of its own can lie under the label or
    // nearer to it than its own.
    const auto [lowest, highest] =
        std::minmax_element(mine.begin(), mine.end(),
                            [](const FlowRun& a, const FlowRun& b) { return a.cross < b.cross; });
    const double nearFrom = lowest->cross - across - 12;
    const double nearTo = highest->cross + across + 12;
    std::vector<FlowRun> others;
    runs.forEachBetween(nearFrom, nearTo, own, [&](const FlowRun& run) {
        if (inGap(run))
            others.push_back(run);
    });
    // `naming`: a label beside its line must also stand nearer to it than to any other run
    // across that line, so as not to seem to name that one.
    const auto clearAt = [&](double at, bool naming) {
        const auto passes = [&](double lo, double hi) {
            return std::any_of(others.begin(), others.end(), [&](const FlowRun& o) {
                return o.from < at && at < o.to && o.cross > lo && o.cross < hi;
            });
        };
        const double side = 2 * (6 + across / 2);  // a centre beside the line, twice
        for (const FlowRun& run : mine) {
            if (!(run.from < at && at < run.to))
                continue;
            const double c = run.cross;
            // On the line, and beside it on either side.
            if (!passes(c - across / 2 + 1, c + across / 2 - 1) ||
                (!passes(c + 7, c + 5 + across) && !(naming && passes(c, c + side))) ||
                (!passes(c - 5 - across, c - 7) && !(naming && passes(c - side, c))))
                return true;
        }
        return false;
    };
    if (clearAt(span.end - 1, false))
        return span.end - 0.5;
    std::vector<double> levels;
    for (const std::vector<FlowRun>* list : {&others, &mine})
        for (const FlowRun& run : *list)
            for (const double end : {run.from, run.to})
                for (const double at : {end - 0.5, end + 0.5})
                    if (at > span.start && at < span.end - 0.5)
                        levels.push_back(at);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    for (const double at : levels)
        if (clearAt(at, true))
            return at;
    return std::nullopt;
}

// The gaps opened at once: each moves every point at or past its cut along the flow on by its
// length, from the last cut back, so that each cut still lies where it was found.
class Openings {
  public:
    // `cuts`: where and by how much, in any order; of several at one place, the longest.
    Openings(std::vector<std::pair<double, double>> cuts, bool horizontal)
        : horizontal_(horizontal) {
        std::sort(cuts.begin(), cuts.end(), std::greater<>());
        for (std::size_t c = 0; c < cuts.size(); ++c)
            if (c == 0 || cuts[c - 1].first != cuts[c].first)
                cuts_.push_back(cuts[c]);
    }

    // Where a place along the flow goes.
    double along(double flow) const {
        for (const auto& [cut, by] : cuts_)
            if (flow >= cut)
                flow += by;
        return flow;
    }
    void move(Point& p) const {
        double& flow = horizontal_ ? p.x : p.y;
        flow = along(flow);
    }
    void move(FlowchartLayout::PlacedEdge& edge) const {
        for (Point& p : edge.points)
            move(p);
        move(edge.start);
        move(edge.end);
        if (edge.labelPoint)
            move(*edge.labelPoint);
    }
    Rect moved(const Rect& r) const {
        Point low{r.minX(), r.minY()};
        Point high{r.maxX(), r.maxY()};
        move(low);
        move(high);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // A node keeps its size: only its corner moves.
    Rect movedFrame(const Rect& r) const {
        Point corner{r.minX(), r.minY()};
        move(corner);
        return {corner.x, corner.y, r.width, r.height};
    }
    // The whole drawing, its size grown by every opening.
    void move(FlowchartLayout& laid) const {
        for (auto& edge : laid.edges)
            move(edge);
        for (auto& node : laid.nodes)
            node.frame = movedFrame(node.frame);
        for (const auto& opening : cuts_)
            (horizontal_ ? laid.size.width : laid.size.height) += opening.second;
    }
    void move(std::vector<FlowSpan>& spans) const {
        for (FlowSpan& span : spans) {
            for (const auto& [cut, by] : cuts_) {
                if (span.start >= cut)
                    span.start += by;
                if (span.end >= cut)
                    span.end += by;
            }
        }
    }

  private:
    bool horizontal_;
    std::vector<std::pair<double, double>> cuts_;  // from the last on
};

// The edges whose labels or lines may meet the labels of `crowded` wherever these are placed
// beside their own lines, once `openings` are made: those whose lines come within `reach` of
// a crowded one's, twice over (a label stands within `reach` of its own line). Only these take
// part in placing the crowded labels again and in telling whether they are still crowded.
std::vector<std::size_t> edgesNear(const std::vector<FlowchartLayout::PlacedEdge>& edges,
                                   const std::vector<std::size_t>& crowded, double reach,
                                   const Openings& openings) {
    std::vector<Rect> extents;
    extents.reserve(edges.size());
    for (const auto& edge : edges)
        extents.push_back(openings.moved(RouteBounds::of(edge.points).frame()));
    std::vector<Rect> around;
    around.reserve(crowded.size());
    for (const std::size_t e : crowded)
        around.push_back(extents[e].outset(2 * reach, 2 * reach));
    std::vector<std::size_t> near;
    for (std::size_t e = 0; e < edges.size(); ++e)
        if (std::any_of(around.begin(), around.end(),
                        [&](const Rect& r) { return intersects(r, extents[e]); }))
            near.push_back(e);
    return near;
}

}  // namespace

std::vector<std::size_t> labelsOnOtherLines(std::vector<FlowchartLayout::PlacedEdge>& edges,
                                            const TextMeasurer& measure,
                                            const std::vector<std::size_t>& among) {
    std::vector<TextPlate> plates;
    for (const std::size_t e : among) {
        const auto& edge = edges[e];
        if (!edge.label || edge.label->empty() || !edge.labelPoint)
            continue;
        const Size text = measure(*edge.label, labelFontSize);
        if (text.width <= 2 || text.height <= 2)
            continue;
        plates.push_back(TextPlate::ofText(*edge.labelPoint, text, e));
    }
    if (plates.empty())
        return {};
    // The routes are lent to the search and given back, not copied; each arrowhead that may
    // meet a label is a line of its own after them, so that a label meets its own too.
    std::vector<Route> lines;
    lines.reserve(edges.size() + plates.size());
    for (auto& edge : edges)
        lines.push_back(std::move(edge.points));
    const auto head = [&](Point tip, Point from) {
        const Point back = arrowheadBack(tip, from);
        const bool mayMeet = std::any_of(plates.begin(), plates.end(), [&](const TextPlate& p) {
            return std::max(back.x, tip.x) >= p.left && std::min(back.x, tip.x) <= p.right &&
                   std::max(back.y, tip.y) >= p.top && std::min(back.y, tip.y) <= p.bottom;
        });
        if (mayMeet)
            lines.push_back({back, tip});
    };
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const Route& route = lines[e];
        if (route.size() < 2)
            continue;
        if (edges[e].hasArrow)
            head(route.back(), route[route.size() - 2]);
        if (edges[e].backArrow)
            head(route.front(), route[1]);
    }
    std::vector<std::size_t> found = platesOnOtherRoutes(lines, std::move(plates));
    for (std::size_t e = 0; e < edges.size(); ++e)
        edges[e].points = std::move(lines[e]);
    return found;
}

FlowchartLayout withRoomForLabels(FlowchartLayout laid, std::vector<FlowSpan> spans,
                                  bool horizontal, const TextMeasurer& measure,
                                  const std::vector<std::size_t>& notClear,
                                  std::vector<std::size_t>* leftOnOtherLines) {
    std::vector<std::size_t> crowded = labelsOnOtherLines(laid.edges, measure, notClear);
    if (leftOnOtherLines)
        *leftOnOtherLines = crowded;
    if (crowded.empty())
        return laid;
    // How far from its own line any label may stand, plate and all.
    double reach = 0;
    for (const auto& edge : laid.edges) {
        if (edge.label && !edge.label->empty()) {
            const Size plate = labelPlateSize(measure(*edge.label, labelFontSize));
            reach = std::max(reach, plate.width + plate.height + arrowheadLength);
        }
    }
    for (int round = 0; round < kRounds && !crowded.empty(); ++round) {
        // Each cut opens by the most that one of its labels takes.
        std::vector<std::pair<double, double>> cuts;  // where, by how much
        // The gap of each crowded label, where there is one.
        std::vector<const FlowSpan*> gapOf;
        std::vector<FlowSpan> gaps;
        for (const std::size_t e : crowded) {
            const Point at = *laid.edges[e].labelPoint;
            const double flow = horizontal ? at.x : at.y;
            const auto span = std::find_if(spans.begin(), spans.end(), [&](const FlowSpan& s) {
                return s.start <= flow && flow <= s.end;
            });
            gapOf.push_back(span == spans.end() ? nullptr : &*span);
            if (span != spans.end())
                gaps.push_back(*span);
        }
        std::sort(gaps.begin(), gaps.end(),
                  [](const FlowSpan& a, const FlowSpan& b) { return a.start < b.start; });
        gaps.erase(std::unique(gaps.begin(), gaps.end()), gaps.end());
        const FlowRuns runs(laid.edges, horizontal, gaps);
        for (std::size_t c = 0; c < crowded.size(); ++c) {
            const std::size_t e = crowded[c];
            const FlowSpan* span = gapOf[c];
            if (!span)
                continue;
            const Size plate = labelPlateSize(measure(*laid.edges[e].label, labelFontSize));
            const std::optional<double> cut =
                cutClearingLabel(laid.edges, runs, e, *span, plate, horizontal);
            if (!cut)
                continue;
            cuts.emplace_back(
                *cut, (horizontal ? plate.width : plate.height) + arrowheadLength + labelStubRoom);
        }
        if (cuts.empty())
            break;
        const Openings openings(std::move(cuts), horizontal);
        // Labels away from the crowded ones stay clear where they are: only the edges near
        // these are placed again and looked at again, on a copy opened as the whole will be,
        // which is opened only where fewer labels are left crowded.
        const std::vector<std::size_t> near = edgesNear(laid.edges, crowded, reach, openings);
        std::vector<FlowchartLayout::PlacedEdge> nearEdges;
        nearEdges.reserve(near.size());
        for (const std::size_t e : near) {
            nearEdges.push_back(laid.edges[e]);
            openings.move(nearEdges.back());
        }
        for (const std::size_t e : crowded)
            nearEdges[static_cast<std::size_t>(std::lower_bound(near.begin(), near.end(), e) -
                                               near.begin())]
                .labelPoint.reset();
        std::vector<Rect> frames;
        frames.reserve(laid.nodes.size());
        for (const auto& node : laid.nodes)
            frames.push_back(openings.movedFrame(node.frame));
        std::vector<std::size_t> nearNotClear;
        nearEdges = placeEdgeLabels(std::move(nearEdges), frames, measure, {},
                                    OtherRoutes::keptOffNearestOwn, &nearNotClear);
        std::vector<std::size_t> still;
        for (const std::size_t k : labelsOnOtherLines(nearEdges, measure, nearNotClear))
            still.push_back(near[k]);
        if (still.size() >= crowded.size())
            break;
        openings.move(laid);
        for (std::size_t k = 0; k < near.size(); ++k)
            laid.edges[near[k]] = std::move(nearEdges[k]);
        openings.move(spans);
        crowded = std::move(still);
        if (leftOnOtherLines)
            *leftOnOtherLines = crowded;
    }
    return laid;
}

}  // namespace coralith::DiagramLayoutEngine
