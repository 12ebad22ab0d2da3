#include "coralith/layout/hierarchies/tree_view_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/coralith/layout/small_stack.h"

namespace coralith {
namespace {

TreeViewNode entry(std::string label, std::vector<TreeViewNode> children = {}) {
    return {std::move(label), std::nullopt, !children.empty(), std::move(children)};
}

TEST(TreeViewLayout, OneRootAndNoRoots) {
    const TreeViewLayout empty =
        DiagramLayoutEngine::layout(TreeViewDiagram{}, testing::fixedMetrics());
    EXPECT_EQ(empty.size, (Size{14, 28}));
    EXPECT_TRUE(empty.rows.empty());

    const TreeViewLayout one = DiagramLayoutEngine::layout(
        TreeViewDiagram{{entry("root")}}, testing::fixedMetrics({{"root", {40, 14}}}));
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].glyphFrame, (Rect{14, 18.5, 13, 13}));
    EXPECT_EQ(one.rows[0].textOrigin, (Point{33, 25}));
    EXPECT_EQ(one.rows[0].frame, (Rect{14, 14, 59, 22}));
    EXPECT_FALSE(one.rows[0].descriptionOrigin);
    EXPECT_TRUE(one.connectors.empty());
    EXPECT_EQ(one.size, (Size{87, 50}));
}

TEST(TreeViewLayout, ConnectorsOfARootWithTwoChildren) {
    const TreeViewLayout result = DiagramLayoutEngine::layout(
        TreeViewDiagram{{entry("src", {entry("a"), entry("b")})}}, testing::fixedMetrics());
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[1].glyphFrame.x, 34);
    EXPECT_EQ(result.rows[2].depth, 1);
    EXPECT_EQ(result.connectors,
              (std::vector<std::vector<Point>>{
                  {{20.5, 32.5}, {20.5, 69}}, {{20.5, 47}, {32, 47}}, {{20.5, 69}, {32, 69}}}));
}

TEST(TreeViewLayout, SubtreeConnectorsFirstAndDescriptions) {
    TreeViewNode root = entry("r", {entry("mid", {entry("leaf")}), entry("after")});
    root.children[1].description = "";
    root.children[0].children[0].description = "notes";
    const TreeViewLayout result = DiagramLayoutEngine::layout(
        TreeViewDiagram{{root, entry("second")}}, testing::fixedMetrics());
    ASSERT_EQ(result.rows.size(), 5u);
    EXPECT_EQ(result.rows[4].label, "second");
    EXPECT_EQ(result.rows[4].depth, 0);
    ASSERT_EQ(result.connectors.size(), 2u + 3u);
    EXPECT_EQ(result.connectors[0].front().x, 14 + 20 + 6.5);    // the grandchild's lines first
    EXPECT_EQ(result.connectors[2].back().y, 14 + 22 * 3 + 11);  // the root's stem ends at "after"
    // An empty description still adds 8 and its measured width (7 with these metrics).
    EXPECT_EQ(result.rows[3].descriptionOrigin, (Point{34 + 19 + 35 + 8, 14 + 66 + 11}));
    EXPECT_EQ(result.rows[3].frame.maxX(), 34 + 19 + 35 + 8 + 7);
    EXPECT_EQ(result.rows[2].frame.maxX(), 54 + 19 + 28 + 8 + 35);
    EXPECT_EQ(result.size.width, 54 + 19 + 28 + 8 + 35 + 14);
}

TEST(TreeViewLayout, TenThousandLevelsOnASmallStack) {
    auto diagram = std::make_unique<TreeViewDiagram>(TreeViewDiagram{{entry("root")}});
    TreeViewNode* current = &diagram->roots[0];
    for (int i = 0; i < 10000; ++i) {
        current->children.push_back(entry("n"));
        current = &current->children.back();
    }
    TreeViewLayout result;
    testing::runOnSmallStack(
        [&] { result = DiagramLayoutEngine::layout(*diagram, testing::fixedMetrics()); });
    ASSERT_EQ(result.rows.size(), 10001u);
    EXPECT_EQ(result.rows.back().depth, 10000);
    EXPECT_EQ(result.connectors.size(), 20000u);
}

}  // namespace
}  // namespace coralith
