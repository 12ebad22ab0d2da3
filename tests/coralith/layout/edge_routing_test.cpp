#include <gtest/gtest.h>

#include <cmath>

#include "coralith/layout/edge_routing.h"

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

}  // namespace
}  // namespace coralith
