#include "coralith/layout/diagram_layout_engine.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/coralith/layout/small_stack.h"

namespace coralith {
namespace {

MindmapNode leaf(std::string label) {
    return {std::move(label), {}};
}

TEST(MindmapLayout, RootAlone) {
    const MindmapLayout result = DiagramLayoutEngine::layout(
        Mindmap{leaf("Root")}, testing::fixedMetrics({{"Root", {50, 14}}}));
    ASSERT_EQ(result.nodes.size(), 1u);
    EXPECT_EQ(result.nodes[0].frame, (Rect{14, 14, 74, 26}));
    EXPECT_TRUE(result.edges.empty());
    EXPECT_EQ(result.size, (Size{102, 54}));
}

TEST(MindmapLayout, ParentCentredOnLeavesAndBranchColours) {
    Mindmap map{{"R", {leaf("a"), leaf("b"), {"c", {leaf("c1"), leaf("c2")}}}}};
    const MindmapLayout result = DiagramLayoutEngine::layout(map, testing::fixedMetrics());
    ASSERT_EQ(result.nodes.size(), 6u);
    EXPECT_EQ(result.nodes[1].frame.midY(), 27);
    EXPECT_EQ(result.nodes[2].frame.midY(), 63);
    EXPECT_EQ(result.nodes[4].frame.midY(), 99);  // c1, c2 below; c between them
    EXPECT_EQ(result.nodes[3].frame.midY(), (99 + 135) / 2.0);
    EXPECT_EQ(result.nodes[0].frame.midY(), (27 + 117) / 2.0);
    std::vector<int> colours;
    for (const auto& node : result.nodes)
        colours.push_back(node.colorIndex);
    EXPECT_EQ(colours, (std::vector<int>{0, 0, 1, 2, 2, 2}));
    ASSERT_EQ(result.edges.size(), 5u);
    EXPECT_EQ(result.edges[3].colorIndex, 2);  // c → c1 keeps the branch of c
    EXPECT_EQ(result.edges[0].from, (Point{14 + 44, result.nodes[0].frame.midY()}));
    EXPECT_EQ(result.edges[0].to, (Point{14 + 44 + 34, 27}));
}

TEST(MindmapLayout, ThreeLeavesAndClampedWidths) {
    Mindmap map{{"R", {leaf("a"), leaf("b"), leaf("wide")}}};
    const MindmapLayout result = DiagramLayoutEngine::layout(
        map, testing::fixedMetrics({{"a", {10, 14}}, {"wide", {300, 14}}}));
    EXPECT_EQ(result.nodes[0].frame.y, 50);
    EXPECT_EQ(result.nodes[1].frame.width, 44);
    EXPECT_EQ(result.nodes[3].frame.width, 240);
    // Boxes of one column share their left edge and keep their own widths.
    EXPECT_EQ(result.nodes[1].frame.x, result.nodes[3].frame.x);
    // The label is wider than the widest box: it runs 30 past the box on each side, and the
    // surface holds it with its margin.
    EXPECT_EQ(result.size, (Size{14 + 44 + 34 + 240 + 30 + 14, 112 + 14}));
}

TEST(MindmapLayout, WideColumnMovesEveryDeeperColumn) {
    Mindmap map{{"R", {{"wide", {leaf("x")}}, {"b", {leaf("y")}}}}};
    const MindmapLayout result =
        DiagramLayoutEngine::layout(map, testing::fixedMetrics({{"wide", {200, 14}}}));
    EXPECT_EQ(result.nodes[2].frame.x, 14 + 44 + 34 + 224 + 34);
    EXPECT_EQ(result.nodes[4].frame.x, result.nodes[2].frame.x);
    EXPECT_EQ(result.nodes[1].frame.midY(), result.nodes[2].frame.midY());  // one child: level
}

TEST(MindmapLayout, TenThousandLevelsOnASmallStack) {
    // Built and freed on this thread: the record's own destructor recurses with its depth.
    auto map = std::make_unique<Mindmap>();
    MindmapNode* node = &map->root;
    for (int i = 0; i < 10000; ++i) {
        node->children.push_back(leaf("n"));
        node = &node->children.back();
    }
    MindmapLayout result;
    testing::runOnSmallStack(
        [&] { result = DiagramLayoutEngine::layout(*map, testing::fixedMetrics()); });
    ASSERT_EQ(result.nodes.size(), 10001u);
    EXPECT_EQ(result.nodes.back().frame.y, 14);
    EXPECT_EQ(result.nodes.back().depth, 10000);
    EXPECT_EQ(result.edges.size(), 10000u);
}

}  // namespace
}  // namespace coralith
