#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "coralith/layout/layered/coordinate_assignment.h"
#include "coralith/layout/layered/crossing_reduction.h"
#include "coralith/layout/layered/edge_routing.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/held_labels.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/label_room.h"
#include "coralith/layout/layered/label_room_across.h"
#include "coralith/layout/layered/layering.h"
#include "coralith/layout/layered/self_loops.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// The flowchart layout's own defaults, scaled by the spacing unless it gives explicit gaps.
constexpr double kDefaultNodeGap = 26;
constexpr double kDefaultLayerGap = 56;
// Fixed inset of the near sides and of the far end of the flow axis.
constexpr double kInset = 12;
// Room a label needs around it on an edge between adjacent layers.
constexpr double kLabelGapAllowance = 28;
// Dummy nodes are 16 × 1 whatever the direction.
constexpr double kDummyWidth = 16;
constexpr double kDummyHeight = 1;
// Rounds of sweeps up and down the layers after the first ordering, each kept only when it
// crosses less.
constexpr int kCrossingRounds = 4;

bool isHorizontal(Flowchart::Direction direction) {
    return direction == Flowchart::Direction::leftRight ||
           direction == Flowchart::Direction::rightLeft;
}

}  // namespace

FlowchartLayout layout(const Flowchart& chart, const TextMeasurer& measure,
                       const DiagramSpacing& spacing) {
    if (!chart.subgraphs.empty())
        return layoutClustered(chart, measure, spacing);
    return layoutFlat(chart, measure, spacing, {});
}

Size flowchartNodeSize(const Flowchart::Node& node, const TextMeasurer& measure) {
    using Shape = Flowchart::NodeShape;
    {
        const Size label = measure(node.label, nodeFontSize);
        const double w = label.width + 28;
        const double h = label.height + 18;
        Size size{w, h};
        switch (node.shape) {
            case Shape::rectangle:
            case Shape::rounded:
            case Shape::stadium:
                break;
            case Shape::diamond:
                size = {w * 1.3, h * 1.5};
                break;
            case Shape::circle:
                size = {std::max(w, h), std::max(w, h)};
                break;
            case Shape::doubleCircle:
                // The inner ring holds the label; the outer one stands round it.
                size = {std::max(w, h) + 2 * doubleCircleGap, std::max(w, h) + 2 * doubleCircleGap};
                break;
            case Shape::cylinder:
                size = {w, h + 12};
                break;
            case Shape::hexagon:
                size = {w + h, h};
                break;
            case Shape::subroutine:
                size = {w + 16, h};
                break;
            case Shape::stateStart:
                size = {14, 14};
                break;
            case Shape::stateEnd:
                size = {18, 18};
                break;
        }
        if (node.shape != Shape::stateStart && node.shape != Shape::stateEnd)
            size.width = std::max(size.width, 56.0);
        return size;
    }
}

SizeMap flowchartNodeSizes(const std::vector<Flowchart::Node>& nodes, const TextMeasurer& measure) {
    SizeMap sizes;
    sizes.reserve(nodes.size());
    for (const auto& node : nodes)
        sizes.insert_or_assign(node.id, flowchartNodeSize(node, measure));
    return sizes;
}

PlacedFrames placeFlowchartFrames(const IndexLayering& layers, const std::vector<Size>& sizes,
                                  const std::vector<double>& crossCenter, bool horizontal,
                                  const std::vector<double>& layerGaps) {
    PlacedFrames result;
    if (layers.empty())
        return result;
    constexpr double kLargest = std::numeric_limits<double>::max();
    double crossMin = kLargest;
    double crossMax = -kLargest;
    for (const auto& layer : layers) {
        for (const int v : layer) {
            const Size s = sizes[v];
            const double b = horizontal ? s.height : s.width;
            crossMin = std::min(crossMin, crossCenter[v] - b / 2);
            crossMax = std::max(crossMax, crossCenter[v] + b / 2);
        }
    }
    const double shift = std::isfinite(crossMin) ? kInset - crossMin : kInset;
    result.crossExtent = crossMin < crossMax ? crossMax - crossMin : 0;

    result.frames.resize(sizes.size());
    double cursor = kInset;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        double thickness = 0;
        for (const int v : layers[i])
            thickness = std::max(thickness, horizontal ? sizes[v].width : sizes[v].height);
        for (const int v : layers[i]) {
            const double crossMid = crossCenter[v] + shift;
            const double flowMid = cursor + thickness / 2;
            const Point center = horizontal ? Point{flowMid, crossMid} : Point{crossMid, flowMid};
            result.frames[static_cast<std::size_t>(v)] = Rect::centeredAt(center, sizes[v]);
        }
        cursor += thickness;
        if (i + 1 < layers.size()) {
            const double gapStart = cursor;
            cursor +=
                i < layerGaps.size() ? layerGaps[i] : (layerGaps.empty() ? 0 : layerGaps.back());
            result.freeSpans.push_back({gapStart, cursor});
        }
    }
    result.mainContentEnd = cursor + kInset;
    return result;
}

FlowchartLayout layoutFlat(const Flowchart& chart, const TextMeasurer& measure,
                           const DiagramSpacing& spacing, const SizeMap& sizeOverrides,
                           bool placeLabels, const TitleRoom& titleRoom) {
    const double margin = spacing.resolvedMargin(defaultMargin);
    const double layerGap = spacing.resolvedLayerGap(kDefaultLayerGap);
    const double nodeGap = spacing.resolvedNodeGap(kDefaultNodeGap);
    const bool horizontal = isHorizontal(chart.direction);

    std::vector<std::string_view> ids;
    ids.reserve(chart.nodes.size());
    for (const auto& node : chart.nodes)
        ids.emplace_back(node.id);
    // The invisible links follow the edges: layered and ordered as they are, never routed.
    std::vector<IdEdge> pairs;
    pairs.reserve(chart.edges.size() + chart.invisibleLinks.size());
    for (const auto& edge : chart.edges)
        pairs.emplace_back(edge.from, edge.to);
    for (const auto& link : chart.invisibleLinks)
        pairs.emplace_back(link.from, link.to);
    const PositionLayering layered = layerPositions(ids, pairs);
    const std::size_t layerCount = layered.layers.size();

    // Every node of the layered graph is numbered once, the stages below work on the
    // numbers: the chart's nodes in layer order, then the dummy nodes as they come. A node
    // listed twice is one node.
    IndexLayering numbered(layerCount);
    std::vector<int> layerOfNumber;
    std::vector<int> numberOfNode(chart.nodes.size(), -1);
    for (std::size_t l = 0; l < layerCount; ++l) {
        for (const int position : layered.layers[l]) {
            const int v = static_cast<int>(layerOfNumber.size());
            numberOfNode[static_cast<std::size_t>(position)] = v;
            numbered[l].push_back(v);
            layerOfNumber.push_back(static_cast<int>(l));
        }
    }
    for (std::size_t i = 0; i < chart.nodes.size(); ++i)
        numberOfNode[i] = numberOfNode[static_cast<std::size_t>(layered.sameAs[i])];
    const std::size_t nodeCount = layerOfNumber.size();
    const auto numberOfEnd = [&](int position) {
        return position < 0 ? -1 : numberOfNode[static_cast<std::size_t>(position)];
    };

    // The size of each node: a node listed twice takes the size it was given last, and
    // `sizeOverrides` go before both.
    std::vector<Size> boxSize(nodeCount);
    for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
        const auto v = static_cast<std::size_t>(numberOfNode[i]);
        boxSize[v] = flowchartNodeSize(chart.nodes[i], measure);
        if (!sizeOverrides.empty())
            if (const auto it = sizeOverrides.find(chart.nodes[i].id); it != sizeOverrides.end())
                boxSize[v] = it->second;
    }

    // Chains: every edge from its source through one dummy node per intermediate layer to
    // its target; their consecutive pairs are the segments of the layered graph. An
    // invisible link has its chain in the layered graph only; a loop has none, and its node
    // keeps room for it beside it instead.
    NumberedRouting routing;
    routing.ends.reserve(chart.edges.size());
    routing.chainStart.reserve(chart.edges.size() + 1);
    std::vector<IndexEdge> segments;
    segments.reserve(pairs.size());
    std::vector<std::size_t> loopEdges;
    int numberCount = static_cast<int>(nodeCount);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto [fromPosition, toPosition] = layered.edgeEnds[p];
        const int f = numberOfEnd(fromPosition);
        const int t = numberOfEnd(toPosition);
        const bool drawn = p < chart.edges.size();
        if (drawn)
            routing.ends.emplace_back(f, t);
        if (f >= 0 && f == t) {
            if (drawn)
                loopEdges.push_back(p);
        } else if (f >= 0 && t >= 0) {
            const int lf = layerOfNumber[static_cast<std::size_t>(f)];
            const int lt = layerOfNumber[static_cast<std::size_t>(t)];
            // The dummies are numbered down the layers; an edge pointing up runs through
            // them from the last.
            const int first = numberCount;
            for (int layer = std::min(lf, lt) + 1; layer < std::max(lf, lt); ++layer)
                numbered[static_cast<std::size_t>(layer)].push_back(numberCount++);
            int previous = f;
            if (drawn)
                routing.chainNumbers.push_back(f);
            for (int k = 0; k < numberCount - first; ++k) {
                const int dummy = lf > lt ? numberCount - 1 - k : first + k;
                if (drawn)
                    routing.chainNumbers.push_back(dummy);
                segments.emplace_back(previous, dummy);
                previous = dummy;
            }
            if (drawn)
                routing.chainNumbers.push_back(t);
            segments.emplace_back(previous, t);
        }
        if (drawn)
            routing.chainStart.push_back(routing.chainNumbers.size());
    }

    boxSize.resize(static_cast<std::size_t>(numberCount), Size{kDummyWidth, kDummyHeight});
    IndexLayering order = fewerCrossings(barycenterOrder(numbered, segments, boxSize.size(), 2),
                                         segments, boxSize.size(), kCrossingRounds);
    // The room of each looped node's loops, right after it in its layer's order.
    struct Loops {
        int node;                        // its number
        std::vector<std::size_t> edges;  // in edge order
        LoopLabels labels;               // of those edges
    };
    // Each edge's label measured once, for its loop, its gap and the picture's size.
    std::vector<std::optional<Size>> labelSizes(chart.edges.size());
    for (std::size_t e = 0; e < chart.edges.size(); ++e)
        if (const auto& label = chart.edges[e].label; label && !label->empty())
            labelSizes[e] = measure(*label, labelFontSize);
    std::vector<Loops> loops;
    const LoopStyle loopStyle{horizontal, arrowheadLength};
    {
        std::vector<int> loopsOfNode(nodeCount, -1);
        for (const std::size_t e : loopEdges) {
            const int v = routing.ends[e].first;
            int& group = loopsOfNode[static_cast<std::size_t>(v)];
            if (group < 0) {
                group = static_cast<int>(loops.size());
                loops.push_back({v, {}, {}});
            }
            loops[static_cast<std::size_t>(group)].edges.push_back(e);
            loops[static_cast<std::size_t>(group)].labels.push_back(labelSizes[e]);
        }
    }
    for (const Loops& loop : loops) {
        auto& layer =
            order[static_cast<std::size_t>(layerOfNumber[static_cast<std::size_t>(loop.node)])];
        layer.insert(std::find(layer.begin(), layer.end(), loop.node) + 1, numberCount++);
        // The node grows where its side is too short for its loops; a round one stays round.
        const LoopRoom room = selfLoopRoom(loop.labels, loopStyle, nodeGap);
        Size& node = boxSize[static_cast<std::size_t>(loop.node)];
        double& side = horizontal ? node.width : node.height;
        if (side < room.side) {
            const auto written = std::find(numberOfNode.begin(), numberOfNode.end(), loop.node);
            const Flowchart::NodeShape shape =
                chart.nodes[static_cast<std::size_t>(written - numberOfNode.begin())].shape;
            if (shape == Flowchart::NodeShape::circle ||
                shape == Flowchart::NodeShape::doubleCircle)
                node = {room.side, room.side};
            side = room.side;
        }
        boxSize.push_back(room.beside);
    }
    std::vector<double> breadth(boxSize.size());
    std::vector<char> isDummy(boxSize.size(), 1);
    for (std::size_t v = 0; v < boxSize.size(); ++v) {
        isDummy[v] = v < nodeCount ? 0 : 1;
        breadth[v] = horizontal ? boxSize[v].height : boxSize[v].width;
    }
    std::vector<double> centers = brandesKoepfX(order, segments, breadth, isDummy, nodeGap);
    straightenChains(order, segments, breadth, nodeGap, centers);

    // A label on an edge between adjacent layers widens the gap below the upper layer to
    // fit the label, its arrowheads and some air.
    std::vector<double> gaps(layerCount, layerGap);
    // Links joining the same two nodes are drawn side by side; their ends may be met at
    // different heights (on a slanted or round outline), and such a route steps aside
    // halfway along the gap. The two ends of an edge, either way round, make one key; the
    // sorted keys hold the links of each pair side by side.
    const auto endsKey = [](IndexEdge ends) {
        const auto [a, b] = std::minmax(ends.first, ends.second);
        return static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint32_t>(b);
    };
    std::vector<std::uint64_t> linkKeys;
    linkKeys.reserve(routing.ends.size());
    for (const IndexEdge& ends : routing.ends)
        if (ends.first >= 0 && ends.second >= 0)
            linkKeys.push_back(endsKey(ends));
    std::sort(linkKeys.begin(), linkKeys.end());
    for (std::size_t e = 0; e < chart.edges.size(); ++e) {
        const auto& edge = chart.edges[e];
        if (!labelSizes[e])
            continue;
        const auto [f, t] = routing.ends[e];
        if (f < 0 || t < 0)
            continue;
        const int lf = layerOfNumber[static_cast<std::size_t>(f)];
        const int lt = layerOfNumber[static_cast<std::size_t>(t)];
        if (std::abs(lf - lt) != 1)
            continue;
        const Size label = *labelSizes[e];
        double need = horizontal ? label.width + 6 : label.height + 2;
        if (edge.hasArrow)
            need += arrowheadLength;
        if (edge.backArrow)
            need += arrowheadLength;
        need += kLabelGapAllowance;
        const auto [firstLink, lastLink] =
            std::equal_range(linkKeys.begin(), linkKeys.end(), endsKey(routing.ends[e]));
        if (lastLink - firstLink > 1) {
            // Either half of a stepped route holds the label, a stub of line beside it at
            // both ends and the arrowheads.
            const double along = horizontal ? label.width + 6 : label.height + 2;
            need =
                std::max(need, 2 * (along + labelStubRoom) + (need - along - kLabelGapAllowance));
        }
        double& gap = gaps[static_cast<std::size_t>(std::min(lf, lt))];
        gap = std::max(gap, need);
    }

    PlacedFrames placed = placeFlowchartFrames(order, boxSize, centers, horizontal, gaps);
    // A node listed twice takes the shape it was given last.
    routing.shapes.assign(boxSize.size(), Flowchart::NodeShape::rectangle);
    if (!titleRoom.empty() && !horizontal)
        routing.topKeptClear.assign(boxSize.size(), 0);
    std::vector<Rect> nodeFrames;
    nodeFrames.reserve(chart.nodes.size());
    for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
        const auto v = static_cast<std::size_t>(numberOfNode[i]);
        routing.shapes[v] = chart.nodes[i].shape;
        nodeFrames.push_back(placed.frames[v]);
        if (!routing.topKeptClear.empty())
            if (const auto it = titleRoom.find(chart.nodes[i].id); it != titleRoom.end())
                routing.topKeptClear[v] = it->second;
    }
    if (!loops.empty()) {
        routing.looped.assign(boxSize.size(), 0);
        for (const Loops& loop : loops)
            routing.looped[static_cast<std::size_t>(loop.node)] = 1;
    }
    routing.nodeNumbers = std::move(numberOfNode);
    routing.frames = std::move(placed.frames);
    RoutedEdges routed = routeChains(chart, routing, horizontal, placed.crossExtent,
                                     layered.backEdges, placed.freeSpans);
    // Each loop drawn in its node's room, its label beside it.
    for (const Loops& loop : loops) {
        const auto v = static_cast<std::size_t>(loop.node);
        std::vector<SelfLoop> drawn =
            selfLoops(routing.frames[v], routing.shapes[v], loop.labels, loopStyle);
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            auto& edge = routed.edges[loop.edges[k]];
            edge.points = std::move(drawn[k].route);
            edge.start = edge.points.front();
            edge.end = edge.points.back();
            edge.labelPoint = drawn[k].labelPoint;
        }
    }

    // Each label keeps off the other lines where it can; where it cannot, its gap may grow.
    FlowchartLayout result;
    std::vector<std::size_t> notClear;
    result.edges = placeLabels ? placeEdgeLabels(std::move(routed.edges), nodeFrames, measure, {},
                                                 OtherRoutes::keptOffNearestOwn, &notClear)
                               : std::move(routed.edges);
    const double flowExtent = placed.mainContentEnd;
    const double crossExtent = margin + routed.crossLimit;
    result.size = horizontal ? Size{flowExtent, crossExtent} : Size{crossExtent, flowExtent};
    result.nodes.reserve(nodeFrames.size());
    for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
        if (const int v = routing.nodeNumbers[i]; v >= 0) {
            const auto& node = chart.nodes[i];
            result.nodes.push_back(
                {node.id, node.label, node.shape, routing.frames[static_cast<std::size_t>(v)]});
        }
    }
    if (placeLabels) {
        result = withRoomForLabels(std::move(result), std::move(placed.freeSpans), horizontal,
                                   measure, notClear);
        openRoomAcrossForLabels(result, horizontal, measure, notClear);
    }
    // The placed edges are the chart's, in its order.
    holdEdgeLabels(result, labelSizes, margin);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
