#include <gtest/gtest.h>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/swimlane_layout.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;
using Shape = Flowchart::NodeShape;

SwimlaneDiagram swimlane(std::vector<std::string> lanes,
                         std::vector<std::pair<std::string, std::string>> nodes,
                         std::vector<std::pair<std::string, std::string>> edges) {
    SwimlaneDiagram diagram;
    for (auto& lane : lanes)
        diagram.lanes.push_back({lane, lane});
    for (auto& [id, lane] : nodes)
        diagram.nodes.push_back({id, id, Shape::rectangle, lane});
    for (auto& [from, to] : edges)
        diagram.edges.push_back({from, to, std::string("go"), false});
    return diagram;
}

TEST(SwimlaneLayout, OneLaneStraightEdge) {
    const SwimlaneLayout result =
        layout(swimlane({"L"}, {{"A", "L"}, {"B", "L"}}, {{"A", "B"}}), testing::fixedMetrics());
    ASSERT_EQ(result.lanes.size(), 1u);
    EXPECT_EQ(result.lanes[0].band, (Rect{14, 14, 204, 64}));
    ASSERT_EQ(result.nodes.size(), 2u);
    EXPECT_EQ(result.nodes[0].frame, (Rect{61.5, 30, 29, 32}));
    EXPECT_EQ(result.nodes[1].frame, (Rect{171.5, 30, 29, 32}));
    ASSERT_EQ(result.edges.size(), 1u);
    EXPECT_EQ(result.edges[0].points, (Route{{90.5, 46}, {171.5, 46}}));
    EXPECT_EQ(result.edges[0].labelCenter, (Point{131, 37}));
    EXPECT_EQ(result.size, (Size{232, 92}));
}

TEST(SwimlaneLayout, CrossLaneEdgeBends) {
    const SwimlaneLayout result = layout(
        swimlane({"L1", "L2"}, {{"A", "L1"}, {"B", "L2"}}, {{"A", "B"}}), testing::fixedMetrics());
    EXPECT_EQ(result.lanes[1].band.y, 82);
    EXPECT_EQ(result.nodes[1].frame.y, 98);
    EXPECT_EQ(result.edges[0].points, (Route{{90.5, 46}, {131, 46}, {131, 114}, {171.5, 114}}));
    EXPECT_EQ(result.edges[0].labelCenter, (Point{131, 80}));
    EXPECT_EQ(result.size, (Size{232, 160}));
}

TEST(SwimlaneLayout, ReturnRoutesRunBelow) {
    const SwimlaneLayout cycle =
        layout(swimlane({"L"}, {{"A", "L"}, {"B", "L"}}, {{"A", "B"}, {"B", "A"}, {"A", "A"}}),
               testing::fixedMetrics());
    ASSERT_EQ(cycle.edges.size(), 3u);
    EXPECT_EQ(cycle.edges[1].points, (Route{{186, 62}, {186, 76}, {76, 76}, {76, 62}}));
    EXPECT_EQ(cycle.edges[1].labelCenter, (Point{186, 76}));
    EXPECT_EQ(cycle.edges[2].points, (Route{{76, 62}, {76, 76}, {76, 76}, {76, 62}}));
}

TEST(SwimlaneLayout, StackingWidthsAndStrayNodes) {
    SwimlaneDiagram diagram =
        swimlane({"L", "empty", "L"}, {{"A", "L"}, {"B", "L"}, {"C", "L"}, {"X", "lane0"}},
                 {{"A", "B"}, {"A", "C"}, {"X", "A"}});
    diagram.nodes[3].label = std::string(100, 'x');
    diagram.nodes[3].shape = Shape::diamond;
    diagram.edges[0].label = std::nullopt;
    const SwimlaneLayout result = layout(diagram, testing::fixedMetrics());
    EXPECT_EQ(result.lanes[0].band.height, 110);  // B above C in one column
    EXPECT_EQ(result.lanes[1].band.height, 64);   // a lane no node names
    // X has no lane, so it is not placed, yet it is layered (A and B move a column right)
    // and widens column 0 to 700 + 34.
    EXPECT_EQ(result.lanes[0].band.width, 44 + 734 + 46 + 64 + 46 + 64 - 14);
    // A lane id listed twice: both get bands, the nodes sit in the later one, twice.
    ASSERT_EQ(result.nodes.size(), 6u);
    EXPECT_EQ(result.nodes[0].frame, result.nodes[3].frame);
    EXPECT_EQ(result.nodes[0].frame.y, result.lanes[2].band.y + 16);
    EXPECT_EQ(result.nodes[2].frame.y - result.nodes[1].frame.y, 46);
    EXPECT_EQ(result.edges.size(), 2u);  // X's edge is left out
    EXPECT_FALSE(result.edges[0].labelCenter.has_value());
}

TEST(SwimlaneLayout, NoNodesAndNoLanes) {
    const SwimlaneLayout none = layout(SwimlaneDiagram{}, testing::fixedMetrics());
    EXPECT_EQ(none.size, (Size{122, 24}));
}

}  // namespace
}  // namespace coralith
