#include <gtest/gtest.h>

#include <cmath>

#include "coralith/layout/layered/edge_routing.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "random_charts.h"
#include "route_clearance.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using namespace DiagramLayoutEngine;
using Shape = Flowchart::NodeShape;
using Chains = std::vector<std::vector<std::string>>;

Flowchart chartOf(std::vector<std::pair<std::string, Shape>> nodes,
                  std::vector<Flowchart::Edge> edges) {
    Flowchart chart;
    for (auto& [id, shape] : nodes)
        chart.nodes.push_back({id, id, shape});
    chart.edges = std::move(edges);
    return chart;
}

Chains chainsOf(const Flowchart& chart) {
    Chains chains;
    for (const auto& edge : chart.edges)
        chains.push_back({edge.from, edge.to});
    return chains;
}

TEST(EdgeRouting, AlignedAndOverlappingNodesGetStraightRoutes) {
    const Flowchart chart =
        chartOf({{"A", Shape::rectangle}, {"B", Shape::rectangle}}, {{"A", "B"}});
    const RoutedEdges aligned = routeChains(
        chart, chainsOf(chart), {{"A", {0, 0, 100, 40}}, {"B", {0, 100, 100, 40}}}, false, 100, {});
    EXPECT_EQ(aligned.edges[0].points, (Route{{50, 40}, {50, 100}}));
    EXPECT_EQ(aligned.crossLimit, 112);

    const RoutedEdges shifted =
        routeChains(chart, chainsOf(chart), {{"A", {0, 0, 100, 40}}, {"B", {30, 100, 100, 40}}},
                    false, 130, {});
    EXPECT_EQ(shifted.edges[0].points, (Route{{78, 40}, {78, 100}}));
}

TEST(EdgeRouting, FarTargetJogsAndLabelledHopsMoveTheJog) {
    const FrameMap frames{{"A", {0, 0, 100, 40}}, {"B", {200, 100, 100, 40}}};
    Flowchart chart = chartOf({{"A", Shape::rectangle}, {"B", Shape::rectangle}}, {{"A", "B"}});
    EXPECT_EQ(routeChains(chart, chainsOf(chart), frames, false, 300, {}).edges[0].points,
              (Route{{78, 40}, {78, 70}, {222, 70}, {222, 100}}));
    chart.edges[0].label = "yes";
    EXPECT_EQ(routeChains(chart, chainsOf(chart), frames, false, 300, {}).edges[0].points,
              (Route{{78, 40}, {78, 88.5}, {222, 88.5}, {222, 100}}));
    // B stands in a layer that begins at 80: the step keeps its 11.5 from the layer's edge.
    EXPECT_EQ(
        routeChains(chart, chainsOf(chart), frames, false, 300, {}, {{40, 80}}).edges[0].points,
        (Route{{78, 40}, {78, 68.5}, {222, 68.5}, {222, 100}}));
}

TEST(EdgeRouting, PortsOnOneFaceAreSpreadAndJogsSpaced) {
    const Flowchart chart = chartOf({{"S", Shape::rectangle},
                                     {"T0", Shape::rectangle},
                                     {"T1", Shape::rectangle},
                                     {"T2", Shape::rectangle}},
                                    {{"S", "T0"}, {"S", "T1"}, {"S", "T2"}});
    const FrameMap frames{{"S", {50, 0, 200, 40}},
                          {"T0", {-30, 100, 60, 40}},
                          {"T1", {70, 100, 60, 40}},
                          {"T2", {170, 100, 60, 40}}};
    const RoutedEdges result = routeChains(chart, chainsOf(chart), frames, false, 280, {});
    EXPECT_EQ(result.edges[0].points, (Route{{94, 40}, {94, 60}, {16.8, 60}, {16.8, 100}}));
    EXPECT_EQ(result.edges[1].points, (Route{{114, 40}, {114, 70}, {100, 70}, {100, 100}}));
    EXPECT_EQ(result.edges[2].points, (Route{{200, 40}, {200, 100}}));
}

TEST(EdgeRouting, DiamondsCirclesAndFallbacks) {
    const Flowchart diamond =
        chartOf({{"D", Shape::diamond}, {"T", Shape::rectangle}}, {{"D", "T"}});
    EXPECT_EQ(routeChains(diamond, chainsOf(diamond),
                          {{"D", {100, 0, 80, 60}}, {"T", {0, 100, 40, 40}}}, false, 180, {})
                  .edges[0]
                  .points,
              (Route{{100, 30}, {20, 30}, {20, 100}}));

    // A neighbour in the diamond's layer between it and the target: the edge leaves
    // through the bottom corner instead of running through the neighbour.
    const Flowchart blocked = chartOf(
        {{"D", Shape::diamond}, {"T", Shape::rectangle}, {"N", Shape::rectangle}}, {{"D", "T"}});
    EXPECT_EQ(
        routeChains(blocked, chainsOf(blocked),
                    {{"D", {100, 0, 80, 60}}, {"T", {0, 100, 40, 40}}, {"N", {40, 10, 40, 40}}},
                    false, 180, {})
            .edges[0]
            .points.front(),
        (Point{140, 60}));

    const Flowchart circle = chartOf({{"C", Shape::circle}, {"B", Shape::rectangle}}, {{"C", "B"}});
    const Route fromCircle =
        routeChains(circle, chainsOf(circle), {{"C", {0, 0, 60, 60}}, {"B", {10, 100, 60, 40}}},
                    false, 70, {})
            .edges[0]
            .points;
    EXPECT_EQ(fromCircle.front().x, 40);
    EXPECT_NEAR(fromCircle.front().y, 30 + 30 * std::sqrt(1 - 1.0 / 9), 1e-9);

    // No chain: a straight segment between the borders; no frames at all: a point at (0, 0).
    const Flowchart plain =
        chartOf({{"A", Shape::rectangle}, {"B", Shape::rectangle}}, {{"A", "B"}, {"x", "y"}});
    const RoutedEdges fallback =
        routeChains(plain, {}, {{"A", {0, 0, 100, 40}}, {"B", {0, 100, 100, 40}}}, false, 100, {});
    EXPECT_EQ(fallback.edges[0].points, (Route{{50, 40}, {50, 100}}));
    EXPECT_EQ(fallback.edges[1].points, (Route{{0, 0}, {0, 0}}));
    EXPECT_EQ(fallback.edges[0].start, (Point{50, 40}));
    EXPECT_TRUE(fallback.edges[0].hasArrow);
}

// Whole layouts: the sideways steps of the routes run between the layers, so no route
// crosses a node or a subgraph box other than those holding its ends.
TEST(EdgeRouting, RoutesCrossNoOtherNodeOrBox) {
    const auto measure = testing::fixedMetrics();
    const auto crossings = [](const FlowchartLayout& result) {
        std::string found;
        for (std::size_t e = 0; e < result.edges.size(); ++e)
            for (const std::string& id : testing::framesCrossed(result, result.edges[e]))
                found += "edge " + std::to_string(e) + " crosses " + id + "; ";
        return found;
    };
    // The tall box of S makes its layer thick; L → Y used to step sideways inside that
    // layer, across the box and through c.
    const auto minimal = MermaidParser::parse(
        "flowchart TD\nsubgraph S\na-->b\nb-->c\nend\nP-->L\nQ-->S\nR-->X\nL-->Y\nS-->Y\n"
        "X-->Y\n");
    ASSERT_TRUE(minimal);
    EXPECT_EQ(crossings(layout(std::get<Flowchart>(*minimal), measure, DiagramSpacing::regular)),
              "");

    for (unsigned seed = 0; seed < 3000; ++seed) {
        Flowchart chart = seed % 2 == 0 ? testing::randomSmallChart(seed)
                                        : testing::randomSmallChartWithSubgraphs(seed);
        chart.direction = static_cast<Flowchart::Direction>(seed % 4);
        const DiagramSpacing spacing =
            seed % 3 == 0 ? DiagramSpacing::compact : DiagramSpacing::regular;
        ASSERT_EQ(crossings(layout(chart, measure, spacing)), "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace coralith
