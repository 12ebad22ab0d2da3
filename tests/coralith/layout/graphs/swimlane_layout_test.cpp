#include <gtest/gtest.h>

#include <algorithm>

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

// Whether some segment of `route` runs through the inside of `frame`.
bool runsThrough(const Route& route, const Rect& frame) {
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const Point a = route[k];
        const Point b = route[k + 1];
        if (std::min(a.x, b.x) < frame.maxX() - 0.5 && std::max(a.x, b.x) > frame.minX() + 0.5 &&
            std::min(a.y, b.y) < frame.maxY() - 0.5 && std::max(a.y, b.y) > frame.minY() + 0.5)
            return true;
    }
    return false;
}

TEST(SwimlaneLayout, BentEdgesBendWhereTheyPassNoBox) {
    const std::vector<std::pair<std::string, std::string>> nodes{
        {"apply", "Applicant"}, {"sign", "Applicant"}, {"screen", "Reviewer"},
        {"decide", "Reviewer"}, {"create", "System"},  {"notify", "System"}};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edges;
    } cases[] = {
        // Halfway from create to sign is notify's column: create's run would cross notify.
        {"shortcut past notify",
         {{"decide", "create"}, {"create", "notify"}, {"notify", "sign"}, {"create", "sign"}}},
        {"the whole flow",
         {{"apply", "screen"},
          {"screen", "decide"},
          {"decide", "create"},
          {"create", "notify"},
          {"notify", "sign"}}},
        {"shortcuts into sign",
         {{"screen", "decide"}, {"decide", "create"}, {"screen", "sign"}, {"create", "sign"}}},
    };
    for (const auto& c : cases) {
        const SwimlaneLayout result = layout(
            swimlane({"Applicant", "Reviewer", "System"}, nodes, c.edges), testing::fixedMetrics());
        ASSERT_EQ(result.edges.size(), c.edges.size()) << c.name;
        for (std::size_t e = 0; e < result.edges.size(); ++e) {
            for (const auto& node : result.nodes) {
                if (node.id == c.edges[e].first || node.id == c.edges[e].second)
                    continue;
                EXPECT_FALSE(runsThrough(result.edges[e].points, node.frame))
                    << c.name << ": " << c.edges[e].first << " to " << c.edges[e].second
                    << " through " << node.id;
            }
            // The label stays on the route's middle run.
            const Route& points = result.edges[e].points;
            if (points.size() == 4) {
                EXPECT_EQ(result.edges[e].labelCenter->x, points[1].x) << c.name;
            }
        }
    }
}

TEST(SwimlaneLayout, NoNodesAndNoLanes) {
    const SwimlaneLayout none = layout(SwimlaneDiagram{}, testing::fixedMetrics());
    EXPECT_EQ(none.size, (Size{122, 24}));
}

}  // namespace
}  // namespace coralith
