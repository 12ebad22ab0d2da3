#include "coralith/layout/charts/sankey_layout.h"

#include "coralith/layout/bounded_value.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kFontSize = 11;
constexpr double kMargin = 16;
constexpr double kLabelGap = 6;
constexpr double kBarWidth = 16;
constexpr double kColumnPitch = 230;
constexpr double kGap = 12;
constexpr double kMinBarHeight = 6;
constexpr double kHeightBudget = 520;
constexpr double kMinScale = 1.2;
constexpr double kMaxScale = 60;
constexpr double kMinValue = 0.0001;
constexpr int kSweeps = 4;
constexpr int kIterations = 32;
constexpr double kDamping = 0.99;
constexpr double kTolerance = 0.000001;
constexpr double kDetourY = 10;
constexpr double kMaxSurface = 3800;
// Link lists are walked entry by entry up to this position; further in, a running sum
// replaces the walk so that a node with thousands of links stays linear.
constexpr std::size_t kWalkLimit = 64;

// Values of records built in code are held to the parser's range; an infinite one counts
// as nothing rather than as the largest value.
double sanitizedValue(double value) {
    return std::isfinite(value) ? boundedValue(value) : 0.0;
}

struct LinkEnd {  // one entry of a node's out-list or in-list
    std::size_t other = 0;
    double width = 0;
};

// A node's out-list or in-list with what the tops walks need, refreshed after each sort:
// where each far node first appears, and running sums of the widths.
struct LinkList {
    std::vector<LinkEnd> entries;
    std::unordered_map<std::size_t, std::size_t> firstIndex;
    std::vector<double> widthSums;  // widthSums[k] = widths of entries before k

    void refresh() {
        firstIndex.clear();
        widthSums.clear();
        if (entries.size() <= kWalkLimit)
            return;  // short lists are walked
        widthSums.assign(entries.size() + 1, 0.0);
        for (std::size_t k = 0; k < entries.size(); ++k) {
            firstIndex.try_emplace(entries[k].other, k);
            widthSums[k + 1] = widthSums[k] + entries[k].width;
        }
    }

    // `start` plus (width + gap) for each entry before the first one reaching `other`.
    double advance(double start, std::size_t other, double gap) const {
        if (widthSums.empty()) {
            for (const LinkEnd& entry : entries) {
                if (entry.other == other)
                    break;
                start += entry.width + gap;
            }
            return start;
        }
        const auto found = firstIndex.find(other);
        const std::size_t stop = found == firstIndex.end() ? entries.size() : found->second;
        if (stop > kWalkLimit)
            return start + widthSums[stop] + gap * static_cast<double>(stop);
        for (std::size_t k = 0; k < stop; ++k)
            start += entries[k].width + gap;
        return start;
    }
};

struct Graph {
    std::size_t n = 0;
    std::vector<std::vector<std::size_t>> incoming;
    std::vector<std::vector<std::size_t>> outgoing;
    std::vector<double> inflow;
    std::vector<double> outflow;
};

// The column of every node: 0 without incoming links, else one more than the deepest
// source; a node reached again while its own evaluation runs counts 0. Evaluated in index
// order with a remembered result per node, on an explicit stack so that chains of any
// length are safe.
std::vector<int> nodeDepths(const Graph& graph) {
    constexpr int kUnknown = -1;
    std::vector<int> memo(graph.n, kUnknown);
    std::vector<char> inProgress(graph.n, 0);
    struct Frame {
        std::size_t node;
        std::size_t next = 0;
        int best = 0;
    };
    std::vector<Frame> stack;
    for (std::size_t root = 0; root < graph.n; ++root) {
        if (memo[root] != kUnknown)
            continue;
        stack.push_back({root});
        inProgress[root] = 1;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const auto& sources = graph.incoming[frame.node];
            if (frame.next < sources.size()) {
                const std::size_t j = sources[frame.next];
                if (memo[j] != kUnknown) {
                    frame.best = std::max(frame.best, memo[j] + 1);
                    ++frame.next;
                } else if (inProgress[j]) {
                    frame.best = std::max(frame.best, 1);
                    ++frame.next;
                } else {
                    inProgress[j] = 1;
                    stack.push_back({j});
                }
                continue;
            }
            const std::size_t done = frame.node;
            memo[done] = frame.best;
            inProgress[done] = 0;
            stack.pop_back();
            if (!stack.empty()) {
                Frame& parent = stack.back();
                parent.best = std::max(parent.best, memo[done] + 1);
                ++parent.next;
            }
        }
    }
    return memo;
}

class Placement {
  public:
    Placement(std::vector<std::vector<std::size_t>> columns, std::vector<double> heights,
              std::vector<int> depth, double bottom)
        : columns_(std::move(columns)),
          h_(std::move(heights)),
          d_(std::move(depth)),
          y_(h_.size(), 0.0),
          bottom_(bottom) {}

    std::vector<std::vector<std::size_t>>& columns() { return columns_; }
    std::vector<double>& tops() { return y_; }

    // Separates the bars of one column: outwards from the middle bar, then up from the
    // bottom bound and down from the top bound, each move damped by `a`.
    void resolveCollisions(std::size_t column, double a) {
        std::vector<std::size_t>& order = order_;
        order = columns_[column];
        const std::size_t n = order.size();
        if (n == 0)
            return;
        if (n > 1)
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t l, std::size_t r) { return y_[l] < y_[r]; });
        const std::size_t middle = n / 2;
        double limit = y_[order[middle]] - kGap;
        for (std::size_t k = middle; k-- > 0;) {
            const std::size_t i = order[k];
            const double dy = a * (y_[i] + h_[i] - limit);
            if (dy > kTolerance)
                y_[i] -= dy;
            limit = y_[i] - kGap;
        }
        limit = y_[order[middle]] + h_[order[middle]];
        for (std::size_t k = middle + 1; k < n; ++k) {
            const std::size_t i = order[k];
            const double dy = a * (limit + kGap - y_[i]);
            if (dy > kTolerance)
                y_[i] += dy;
            limit = y_[i] + h_[i];
        }
        limit = bottom_;
        for (std::size_t k = n; k-- > 0;) {
            const std::size_t i = order[k];
            const double dy = a * (y_[i] + h_[i] - limit);
            if (dy > kTolerance)
                y_[i] -= dy;
            limit = y_[i] - kGap;
        }
        limit = kMargin;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = order[k];
            const double dy = a * (limit - y_[i]);
            if (dy > kTolerance)
                y_[i] += dy;
            limit = y_[i] + h_[i] + kGap;
        }
    }

    // Moves the bars towards the tops at which their ribbons would run level, column by
    // column right to left and then left to right, in 32 damped iterations.
    void relax(std::vector<LinkList>& outLists, std::vector<LinkList>& inLists) {
        const std::size_t lastColumn = columns_.size() - 1;
        const auto byTop = [&](const LinkEnd& l, const LinkEnd& r) {
            return y_[l.other] < y_[r.other];
        };
        double a = 1;
        for (int k = 0; k < kIterations; ++k, a *= kDamping) {
            for (auto* lists : {&outLists, &inLists})
                for (LinkList& list : *lists) {
                    if (list.entries.size() < 2)
                        continue;
                    std::stable_sort(list.entries.begin(), list.entries.end(), byTop);
                    list.refresh();
                }
            // sourceTop(s, t): the top of s at which its ribbon to t would leave level.
            const auto sourceTop = [&](std::size_t s, std::size_t t) {
                const LinkList& in = inLists[t];
                double y = y_[t] - kGap * static_cast<double>(in.entries.size() - 1) / 2;
                y = in.advance(y, s, kGap);
                return outLists[s].advance(-y, t, 0) * -1;
            };
            const auto targetTop = [&](std::size_t s, std::size_t t) {
                const LinkList& out = outLists[s];
                double y = y_[s] - kGap * static_cast<double>(out.entries.size() - 1) / 2;
                y = out.advance(y, t, kGap);
                return inLists[t].advance(-y, s, 0) * -1;
            };
            for (std::size_t c = lastColumn; c-- > 0;) {
                for (const std::size_t i : columns_[c]) {
                    double sum = 0;
                    double weight = 0;
                    for (const LinkEnd& entry : outLists[i].entries) {
                        const double q = entry.width * std::max(d_[entry.other] - d_[i], 1);
                        sum += q * sourceTop(i, entry.other);
                        weight += q;
                    }
                    if (weight > 0)
                        y_[i] += a * (sum / weight - y_[i]);
                }
                resolveCollisions(c, a);
            }
            for (std::size_t c = 1; c <= lastColumn; ++c) {
                for (const std::size_t i : columns_[c]) {
                    double sum = 0;
                    double weight = 0;
                    for (const LinkEnd& entry : inLists[i].entries) {
                        const double q = entry.width * std::max(d_[i] - d_[entry.other], 1);
                        sum += q * targetTop(entry.other, i);
                        weight += q;
                    }
                    if (weight > 0)
                        y_[i] += a * (sum / weight - y_[i]);
                }
                resolveCollisions(c, a);
            }
        }
    }

  private:
    std::vector<std::vector<std::size_t>> columns_;
    std::vector<double> h_;
    std::vector<int> d_;
    std::vector<double> y_;
    double bottom_;
    std::vector<std::size_t> order_;  // scratch list of resolveCollisions
};

// Four sweeps, each sorting the columns left to right by the mean position of their
// sources in the column before, then right to left by their targets in the column after.
void orderColumns(std::vector<std::vector<std::size_t>>& columns, const Graph& graph,
                  const std::vector<int>& depth) {
    const std::size_t last = columns.size() - 1;
    std::vector<double> position(graph.n, 0);
    const auto recordPositions = [&](std::size_t c) {
        for (std::size_t k = 0; k < columns[c].size(); ++k)
            position[columns[c][k]] = static_cast<double>(k);
    };
    for (std::size_t c = 0; c <= last; ++c)
        recordPositions(c);
    std::vector<double> key(graph.n, 0);
    const auto sortColumn = [&](std::size_t c, std::size_t neighbour,
                                const std::vector<std::vector<std::size_t>>& links) {
        for (const std::size_t i : columns[c]) {
            double sum = 0;
            int count = 0;
            for (const std::size_t j : links[i])
                if (depth[j] == static_cast<int>(neighbour)) {
                    sum += position[j];
                    ++count;
                }
            key[i] = count > 0 ? sum / count : position[i];
        }
        std::stable_sort(columns[c].begin(), columns[c].end(),
                         [&](std::size_t l, std::size_t r) { return key[l] < key[r]; });
        // Only this column's list changed, so only its positions move.
        recordPositions(c);
    };
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        for (std::size_t c = 1; c <= last; ++c)
            sortColumn(c, c - 1, graph.incoming);
        for (std::size_t c = last; c-- > 0;)
            sortColumn(c, c + 1, graph.outgoing);
    }
}

}  // namespace

SankeyLayout layout(const SankeyDiagram& diagram, const TextMeasurer& measure) {
    SankeyLayout result;
    const std::size_t n = diagram.nodes.size();
    if (n == 0) {
        result.size = {120, 80};
        return result;
    }

    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t i = 0; i < n; ++i)
        indexOf.try_emplace(parsing::keyOf(diagram.nodes[i]), i);
    struct Flow {
        std::size_t s;
        std::size_t t;
        double value;
    };
    std::vector<Flow> flows;
    Graph graph{n, std::vector<std::vector<std::size_t>>(n),
                std::vector<std::vector<std::size_t>>(n), std::vector<double>(n, 0.0),
                std::vector<double>(n, 0.0)};
    for (const auto& link : diagram.links) {
        const auto s = indexOf.find(parsing::keyOf(link.source));
        const auto t = indexOf.find(parsing::keyOf(link.target));
        if (s == indexOf.end() || t == indexOf.end())
            continue;
        const Flow flow{s->second, t->second, sanitizedValue(link.value)};
        flows.push_back(flow);
        graph.outflow[flow.s] += flow.value;
        graph.inflow[flow.t] += flow.value;
        graph.incoming[flow.t].push_back(flow.s);
        graph.outgoing[flow.s].push_back(flow.t);
    }
    std::vector<double> value(n);
    for (std::size_t i = 0; i < n; ++i)
        value[i] = std::max({graph.inflow[i], graph.outflow[i], kMinValue});

    std::vector<int> depth = nodeDepths(graph);
    const int deepest = *std::max_element(depth.begin(), depth.end());
    for (std::size_t i = 0; i < n; ++i)
        if (graph.outflow[i] <= 0)
            depth[i] = deepest;
    const auto last = static_cast<std::size_t>(deepest);
    std::vector<std::vector<std::size_t>> columns(last + 1);
    for (std::size_t i = 0; i < n; ++i)
        columns[static_cast<std::size_t>(depth[i])].push_back(i);
    if (last >= 1)
        orderColumns(columns, graph, depth);

    double busiest = 0;
    std::size_t crowded = 0;
    for (const auto& column : columns) {
        double total = 0;
        for (const std::size_t i : column)
            total += value[i];
        busiest = std::max(busiest, total);
        crowded = std::max(crowded, column.size());
    }
    busiest = std::max(busiest, kMinValue);
    const double budgetScale =
        std::clamp((kHeightBudget - kGap * (static_cast<double>(crowded) - 1)) / busiest, kMinScale,
                   kMaxScale);
    // Values so large that even the least scale would take the busiest column past the
    // surface's bound are drawn at a smaller scale, so that the column stays within it.
    const double room =
        kMaxSurface - 2 * kMargin - (kGap + kMinBarHeight) * static_cast<double>(crowded) + kGap;
    const double ky = room > 0 ? std::min(budgetScale, room / busiest) : budgetScale;
    std::vector<double> height(n);
    for (std::size_t i = 0; i < n; ++i)
        height[i] = std::max(ky * value[i], kMinBarHeight);
    const auto columnHeight = [&](const std::vector<std::size_t>& column) {
        if (column.empty())
            return 0.0;
        double sum = 0;
        for (const std::size_t i : column)
            sum += height[i];
        return sum + kGap * (static_cast<double>(column.size()) - 1);
    };
    double tallest = kMargin;
    for (const auto& column : columns)
        tallest = std::max(tallest, columnHeight(column));
    const double bottom = tallest + kMargin;

    std::vector<double> labelWidth(n);
    for (std::size_t i = 0; i < n; ++i)
        labelWidth[i] = measure(diagram.nodes[i], kFontSize).width;
    const auto widestLabel = [&](const std::vector<std::size_t>& column) {
        double widest = 0;
        for (const std::size_t i : column)
            widest = std::max(widest, labelWidth[i]);
        return widest;
    };
    const double leftLabels = widestLabel(columns.front());
    const double rightLabels = widestLabel(columns.back());

    Placement placement(columns, height, depth, bottom);
    for (const auto& column : placement.columns()) {
        double y = kMargin + (tallest - columnHeight(column)) / 2;
        for (const std::size_t i : column) {
            placement.tops()[i] = y;
            y += height[i] + kGap;
        }
    }
    if (last >= 1) {
        std::vector<LinkList> outLists(n);
        std::vector<LinkList> inLists(n);
        for (const Flow& flow : flows) {
            const double width = ky * flow.value;
            outLists[flow.s].entries.push_back({flow.t, width});
            inLists[flow.t].entries.push_back({flow.s, width});
        }
        for (auto* lists : {&outLists, &inLists})
            for (LinkList& list : *lists)
                list.refresh();
        placement.relax(outLists, inLists);
    }
    for (std::size_t c = 0; c <= last; ++c)
        placement.resolveCollisions(c, 1);
    std::vector<double>& top = placement.tops();
    for (std::size_t i = 0; i < n; ++i)
        top[i] = std::min(std::max(top[i], kMargin), bottom - height[i]);

    std::vector<Rect> bars(n);
    for (std::size_t i = 0; i < n; ++i)
        bars[i] = {kMargin + leftLabels + kLabelGap + kColumnPitch * depth[i], top[i], kBarWidth,
                   height[i]};

    // Ribbon ends stack down each bar edge, ordered by the far bar's centre.
    std::vector<std::vector<std::size_t>> leaving(n);
    std::vector<std::vector<std::size_t>> arriving(n);
    for (std::size_t f = 0; f < flows.size(); ++f) {
        leaving[flows[f].s].push_back(f);
        arriving[flows[f].t].push_back(f);
    }
    std::vector<double> sourceY(flows.size());
    std::vector<double> targetY(flows.size());
    const auto stackEnds = [&](std::vector<std::size_t>& ends, std::size_t i, bool bySource,
                               std::vector<double>& out) {
        std::stable_sort(ends.begin(), ends.end(), [&](std::size_t l, std::size_t r) {
            const std::size_t farL = bySource ? flows[l].s : flows[l].t;
            const std::size_t farR = bySource ? flows[r].s : flows[r].t;
            return bars[farL].midY() < bars[farR].midY();
        });
        double offset = 0;
        for (const std::size_t f : ends) {
            out[f] = bars[i].y + offset;
            offset += ky * flows[f].value;
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        stackEnds(leaving[i], i, false, sourceY);
        stackEnds(arriving[i], i, true, targetY);
    }

    result.nodes.reserve(n);
    result.links.reserve(flows.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Rect& bar = bars[i];
        const double half = labelWidth[i] / 2;
        const Point center = depth[i] == 0 ? Point{bar.minX() - kLabelGap - half, bar.midY()}
                                           : Point{bar.maxX() + kLabelGap + half, bar.midY()};
        result.nodes.push_back({diagram.nodes[i], bar, static_cast<int>(i), center});
    }
    for (std::size_t f = 0; f < flows.size(); ++f) {
        const Flow& flow = flows[f];
        const double w = ky * flow.value;
        const double xs = bars[flow.s].maxX();
        const double xt = bars[flow.t].minX();
        const double sy = sourceY[f];
        const double ty = targetY[f];
        SankeyLayout::Link link{
            {xs, sy}, {xs, sy + w}, {xt, ty}, {xt, ty + w}, static_cast<int>(flow.s), {}};
        if (depth[flow.t] - depth[flow.s] < 2)
            link.route = {{xs, sy + w / 2}, {xt, ty + w / 2}};
        else
            link.route = {{xs, sy + w / 2}, {xs, kDetourY}, {xt, kDetourY}, {xt, ty + w / 2}};
        result.links.push_back(std::move(link));
    }

    const double width = kColumnPitch * deepest + leftLabels + rightLabels + 60;
    result.size = {std::clamp(width, 80.0, kMaxSurface),
                   std::clamp(tallest + 2 * kMargin, 60.0, kMaxSurface)};
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
