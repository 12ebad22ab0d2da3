#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "random_charts.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using namespace DiagramLayoutEngine;
using Shape = Flowchart::NodeShape;
using Direction = Flowchart::Direction;

Flowchart chartOf(std::vector<std::string> nodeIDs, std::vector<Flowchart::Edge> edges,
                  Direction direction = Direction::topDown) {
    Flowchart chart;
    chart.direction = direction;
    for (auto& id : nodeIDs)
        chart.nodes.push_back({id, id, Shape::rectangle});
    chart.edges = std::move(edges);
    return chart;
}

const FlowchartLayout::PlacedNode& nodeNamed(const FlowchartLayout& layout, const std::string& id) {
    for (const auto& node : layout.nodes)
        if (node.id == id)
            return node;
    throw std::runtime_error("no node " + id);
}

TEST(FlowchartLayout, EmptyChartIs24By24InEveryDirection) {
    for (const auto direction :
         {Direction::topDown, Direction::leftRight, Direction::bottomTop, Direction::rightLeft}) {
        const FlowchartLayout result =
            layout(chartOf({}, {}, direction), testing::fixedMetrics(), DiagramSpacing::regular);
        EXPECT_EQ(result.size, (Size{24, 24}));
        EXPECT_TRUE(result.nodes.empty() && result.edges.empty() && result.containers.empty());
    }
}

TEST(FlowchartLayout, NodeSizesByShape) {
    const auto measure = testing::fixedMetrics({{"L", {40, 14}}, {"s", {10, 14}}});
    const std::pair<Shape, Size> cases[] = {
        {Shape::rectangle, {68, 32}}, {Shape::rounded, {68, 32}},    {Shape::stadium, {68, 32}},
        {Shape::diamond, {88.4, 48}}, {Shape::circle, {68, 68}},     {Shape::cylinder, {68, 44}},
        {Shape::hexagon, {100, 32}},  {Shape::subroutine, {84, 32}}, {Shape::stateStart, {14, 14}},
        {Shape::stateEnd, {18, 18}},
    };
    for (const auto& [shape, size] : cases) {
        const SizeMap sizes = flowchartNodeSizes({{"n", "L", shape}}, measure);
        EXPECT_DOUBLE_EQ(sizes.at("n").width, size.width) << static_cast<int>(shape);
        EXPECT_DOUBLE_EQ(sizes.at("n").height, size.height) << static_cast<int>(shape);
    }
    EXPECT_EQ(flowchartNodeSizes({{"n", "s", Shape::rectangle}}, measure).at("n"), (Size{56, 32}));
    EXPECT_EQ(flowchartNodeSizes({{"n", "s", Shape::circle}}, measure).at("n"), (Size{56, 38}));
}

TEST(FlowchartLayout, SingleNodeSitsTwelveIn) {
    const auto measure = testing::fixedMetrics({{"A", {40, 14}}});
    for (const auto direction : {Direction::topDown, Direction::leftRight}) {
        const FlowchartLayout result =
            layout(chartOf({"A"}, {}, direction), measure, DiagramSpacing::regular);
        ASSERT_EQ(result.nodes.size(), 1u);
        EXPECT_EQ(result.nodes[0].frame, (Rect{12, 12, 68, 32}));
        EXPECT_EQ(result.size, (Size{92, 56}));
    }
    // Overrides replace the size entirely; an explicit margin of 0 drops the far margin.
    const FlowchartLayout overridden =
        layoutFlat(chartOf({"A"}, {}), measure, DiagramSpacing(1, std::nullopt, std::nullopt, 0),
                   {{"A", {20, 10}}, {"ghost", {500, 500}}});
    EXPECT_EQ(overridden.nodes[0].frame, (Rect{12, 12, 20, 10}));
    EXPECT_EQ(overridden.size, (Size{32, 34}));
}

TEST(FlowchartLayout, CycleIsLaidOutInThreeLayers) {
    const FlowchartLayout result =
        layout(chartOf({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}}),
               testing::fixedMetrics(), DiagramSpacing::regular);
    const double ya = nodeNamed(result, "a").frame.y;
    const double yb = nodeNamed(result, "b").frame.y;
    const double yc = nodeNamed(result, "c").frame.y;
    EXPECT_EQ(ya, 12);
    EXPECT_EQ(yb, 12 + 32 + 56);
    EXPECT_EQ(yc, yb + 32 + 56);
    ASSERT_EQ(result.edges.size(), 3u);
    // Every route is orthogonal and joins the borders of its nodes.
    for (const auto& edge : result.edges) {
        EXPECT_EQ(edge.points.front(), edge.start);
        EXPECT_EQ(edge.points.back(), edge.end);
        for (std::size_t i = 0; i + 1 < edge.points.size(); ++i) {
            const Point p = edge.points[i], q = edge.points[i + 1];
            EXPECT_TRUE(std::abs(p.x - q.x) < 1e-9 || std::abs(p.y - q.y) < 1e-9);
        }
    }
}

TEST(FlowchartLayout, EdgeLabelsWidenLayerGaps) {
    const auto withLabel = [](Size label, Direction direction) {
        Flowchart::Edge edge{"A", "B", "lbl", false, true, false};
        const FlowchartLayout result =
            layout(chartOf({"A", "B"}, {edge}, direction),
                   testing::fixedMetrics({{"A", {40, 14}}, {"B", {40, 14}}, {"lbl", label}}),
                   DiagramSpacing::regular);
        const Rect a = nodeNamed(result, "A").frame;
        const Rect b = nodeNamed(result, "B").frame;
        return direction == Direction::topDown ? b.minY() - a.maxY() : b.minX() - a.maxX();
    };
    EXPECT_EQ(withLabel({30, 12}, Direction::topDown), 56);
    EXPECT_EQ(withLabel({30, 20}, Direction::topDown), 61.5);
    EXPECT_EQ(withLabel({30, 12}, Direction::leftRight), 75.5);
}

TEST(FlowchartLayout, LongEdgesRunThroughDummies) {
    // A → B → C → D and A → D: the long edge passes one dummy per layer in between and its
    // label never widens a gap.
    Flowchart chart = chartOf({"A", "B", "C", "D"}, {{"A", "B"}, {"B", "C"}, {"C", "D"}});
    chart.edges.push_back({"A", "D", "long label", false, true, false});
    const FlowchartLayout result = layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
    EXPECT_EQ(nodeNamed(result, "D").frame.y, 12 + 3 * (32 + 56));
    const auto& route = result.edges[3].points;
    EXPECT_GE(route.size(), 2u);
    EXPECT_EQ(route.front().y, nodeNamed(result, "A").frame.maxY());
    EXPECT_EQ(route.back().y, nodeNamed(result, "D").frame.minY());
    EXPECT_TRUE(result.edges[3].labelPoint.has_value());
}

TEST(FlowchartLayout, ReversedDirectionsLayOutLikeTheirPartners) {
    Flowchart chart =
        chartOf({"a", "b", "c", "d"},
                {{"a", "b"}, {"a", "c"}, {"b", "d"}, {"c", "d", "yes", false, true, false}});
    const auto measure = testing::fixedMetrics();
    chart.direction = Direction::topDown;
    const FlowchartLayout td = layout(chart, measure, DiagramSpacing::regular);
    chart.direction = Direction::bottomTop;
    EXPECT_EQ(layout(chart, measure, DiagramSpacing::regular), td);
    chart.direction = Direction::leftRight;
    const FlowchartLayout lr = layout(chart, measure, DiagramSpacing::regular);
    chart.direction = Direction::rightLeft;
    EXPECT_EQ(layout(chart, measure, DiagramSpacing::regular), lr);
}

TEST(FlowchartLayout, OddEdgesStillGetPlacedEdges) {
    // A self-loop, twin edges and an edge to an unknown id: one placed edge each.
    const FlowchartLayout result =
        layout(chartOf({"A", "B"}, {{"A", "A"}, {"A", "B"}, {"A", "B"}, {"A", "ghost"}}),
               testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.edges.size(), 4u);
    const Rect a = nodeNamed(result, "A").frame;
    EXPECT_EQ(result.edges[3].points, (Route{a.center(), a.center()}));
    EXPECT_EQ(nodeNamed(result, "B").frame.y, 12 + 32 + 56);
}

// "A ~~~ B" places B as "A --> B" would and draws nothing: nodes joined only by invisible
// links stand in layers one after another, flat or in subgraphs, the same as with edges.
TEST(FlowchartLayout, InvisibleLinksPlaceTheirEndsAsLinksDo) {
    const auto measure = testing::fixedMetrics();
    for (const Direction direction : {Direction::topDown, Direction::leftRight}) {
        for (const bool boxed : {false, true}) {
            Flowchart hidden = chartOf({"A", "B", "C", "D", "E", "F"}, {{"E", "F"}}, direction);
            hidden.invisibleLinks = {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"A", "E"}};
            if (boxed)
                hidden.subgraphs.push_back({"S", "Caixa", {"B", "C"}, {}, std::nullopt});
            Flowchart shown = hidden;
            for (const auto& link : shown.invisibleLinks)
                shown.edges.push_back({link.from, link.to});
            shown.invisibleLinks.clear();
            const FlowchartLayout withLinks = layout(hidden, measure, DiagramSpacing::regular);
            const FlowchartLayout withEdges = layout(shown, measure, DiagramSpacing::regular);
            const std::string name =
                std::string(boxed ? "boxed " : "flat ") + std::string(rawValue(direction));
            ASSERT_EQ(withLinks.edges.size(), 1u) << name;
            EXPECT_EQ(withLinks.edges[0], withEdges.edges.front()) << name;
            for (const auto& node : withEdges.nodes)
                EXPECT_EQ(nodeNamed(withLinks, node.id).frame, node.frame) << name << node.id;
            EXPECT_EQ(withLinks.size, withEdges.size) << name;
        }
    }
}

TEST(FlowchartLayout, Deterministic) {
    Flowchart chart;
    for (int i = 0; i < 40; ++i)
        chart.nodes.push_back(
            {testing::numbered("n", i), testing::numbered("node ", i), Shape::rectangle});
    for (int i = 0; i < 80; ++i) {
        const int a = (i * 7) % 40, b = (i * 13 + 5) % 40;
        chart.edges.push_back(
            {chart.nodes[a].id, chart.nodes[b].id,
             i % 5 == 0 ? std::optional<std::string>(testing::numbered("e", i)) : std::nullopt,
             false, true, false});
    }
    const auto measure = testing::fixedMetrics();
    const FlowchartLayout first = layout(chart, measure, DiagramSpacing::regular);
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(layout(chart, measure, DiagramSpacing::regular), first);
}

}  // namespace
}  // namespace coralith

namespace coralith {
namespace {

// A chain far longer than any parsed chart, closed into one cycle: the depth-first search,
// layering and coordinate stages work without deep recursion.
TEST(FlowchartLayout, TenThousandNodeChain) {
    constexpr int n = 10000;
    Flowchart chart;
    for (int i = 0; i < n; ++i)
        chart.nodes.push_back({testing::numbered("n", i), "x", Flowchart::NodeShape::rectangle});
    for (int i = 0; i + 1 < n; ++i)
        chart.edges.push_back({chart.nodes[i].id, chart.nodes[i + 1].id});
    chart.edges.push_back({chart.nodes.back().id, chart.nodes.front().id});
    const FlowchartLayout result =
        DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
    ASSERT_EQ(result.nodes.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(result.nodes.back().frame.y, 12 + (n - 1) * (32 + 56));
    EXPECT_EQ(result.edges.size(), static_cast<std::size_t>(n));
}

}  // namespace
}  // namespace coralith

namespace coralith {
namespace {

// Random charts with cycles, labels and nested subgraphs from fixed seeds: nodes never
// overlap, every edge is routed, and everything lies inside the drawing.
TEST(FlowchartLayout, RandomChartsKeepNodesApart) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        Flowchart chart;
        const int n = 40;
        for (int i = 0; i < n; ++i)
            chart.nodes.push_back({testing::numbered("n", i),
                                   testing::numbered("node ", i * 37 % 101),
                                   static_cast<Flowchart::NodeShape>(random() % 8)});
        for (int e = 0; e < 70; ++e) {
            const int from = static_cast<int>(random() % n);
            const int to = static_cast<int>(random() % n);
            chart.edges.push_back(
                {chart.nodes[from].id, chart.nodes[to].id,
                 random() % 4 == 0 ? std::optional<std::string>("label") : std::nullopt, false,
                 true, random() % 9 == 0});
        }
        if (seed % 2 == 0) {
            chart.subgraphs = {
                {"outer", "Outer", {"n0", "n1", "n2", "n3"}, {"inner"}, std::nullopt},
                {"inner", "Inner", {"n4", "n5", "n6"}, {}, Flowchart::Direction::leftRight},
                {"side", "Side", {"n10", "n11", "n12"}, {}, std::nullopt}};
        }
        chart.direction =
            seed % 3 == 0 ? Flowchart::Direction::leftRight : Flowchart::Direction::topDown;
        const FlowchartLayout result =
            DiagramLayoutEngine::layout(chart, testing::fixedMetrics(), DiagramSpacing::regular);
        ASSERT_EQ(result.nodes.size(), chart.nodes.size());
        for (std::size_t i = 0; i < result.nodes.size(); ++i) {
            const Rect a = result.nodes[i].frame;
            EXPECT_LE(a.maxX(), result.size.width);
            EXPECT_LE(a.maxY(), result.size.height);
            for (std::size_t j = i + 1; j < result.nodes.size(); ++j) {
                const Rect b = result.nodes[j].frame;
                const bool apart = a.maxX() <= b.minX() || b.maxX() <= a.minX() ||
                                   a.maxY() <= b.minY() || b.maxY() <= a.minY();
                EXPECT_TRUE(apart) << "seed " << seed << ": " << result.nodes[i].id << " and "
                                   << result.nodes[j].id;
            }
        }
        EXPECT_LE(result.edges.size(), chart.edges.size());
        for (const auto& edge : result.edges)
            EXPECT_GE(edge.points.size(), 2u);
    }
}

}  // namespace
}  // namespace coralith

namespace coralith {
namespace {

// The smallest free space between two frames of one layer (frames sharing their middle on
// the flow axis) along the cross axis; the largest double when no layer holds two frames.
double narrowestLayerGap(const FlowchartLayout& result, bool horizontal) {
    double narrowest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < result.nodes.size(); ++i) {
        const Rect a = result.nodes[i].frame;
        for (std::size_t j = i + 1; j < result.nodes.size(); ++j) {
            const Rect b = result.nodes[j].frame;
            if (std::abs(horizontal ? a.midX() - b.midX() : a.midY() - b.midY()) > 1e-6)
                continue;
            narrowest = std::min(narrowest,
                                 horizontal ? std::max(b.minY() - a.maxY(), a.minY() - b.maxY())
                                            : std::max(b.minX() - a.maxX(), a.minX() - b.maxX()));
        }
    }
    return narrowest;
}

TEST(FlowchartLayout, NodesOfOneLayerKeepTheNodeGap) {
    // The bottom-up placement shifts a class against a neighbour class that moves itself;
    // unpropagated, that put n0 15 points into n5.
    const FlowchartLayout minimal = layout(
        chartOf(
            {"n0", "n3", "n4", "n5", "n6", "n7", "n8", "n9"},
            {{"n0", "n7"}, {"n8", "n9"}, {"n0", "n3"}, {"n6", "n9"}, {"n0", "n4"}, {"n3", "n6"}}),
        testing::fixedMetrics(), DiagramSpacing::regular);
    EXPECT_GE(narrowestLayerGap(minimal, false), 26 - 1e-9);

    const auto measure = testing::fixedMetrics();
    for (unsigned seed = 0; seed < 3000; ++seed) {
        Flowchart chart = testing::randomSmallChart(seed);
        const bool horizontal = seed % 4 == 3;
        chart.direction = horizontal ? Direction::leftRight : Direction::topDown;
        const FlowchartLayout result = layout(chart, measure, DiagramSpacing::regular);
        ASSERT_GE(narrowestLayerGap(result, horizontal), 26 - 1e-9) << "seed " << seed;
    }
}

}  // namespace
}  // namespace coralith
