#include "coralith/layout/hierarchies/treemap_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/coralith/layout/small_stack.h"

namespace coralith {
namespace {

TreemapNode node(std::string label, double value, std::vector<TreemapNode> children = {}) {
    return {std::move(label), value, std::move(children)};
}

TEST(TreemapLayout, RootWithoutChildren) {
    const TreemapLayout result =
        DiagramLayoutEngine::layout(Treemap{node("root", 5)}, testing::fixedMetrics());
    ASSERT_EQ(result.cells.size(), 1u);
    EXPECT_EQ(result.cells[0], (TreemapLayout::Cell{"root", 5, {14, 14, 540, 340}, 0, true, 0}));
    EXPECT_EQ(result.size, (Size{568, 368}));
}

TEST(TreemapLayout, TwoChildrenInEitherOrder) {
    for (const bool swapped : {false, true}) {
        std::vector<TreemapNode> children{node("three", 3), node("one", 1)};
        if (swapped)
            std::swap(children[0], children[1]);
        const TreemapLayout result =
            DiagramLayoutEngine::layout(Treemap{node("", 4, children)}, testing::fixedMetrics());
        ASSERT_EQ(result.cells.size(), 2u);
        EXPECT_EQ(result.cells[0],
                  (TreemapLayout::Cell{"three", 3, {14, 14, 405, 340}, 0, true, 1}));
        EXPECT_EQ(result.cells[1],
                  (TreemapLayout::Cell{"one", 1, {419, 14, 135, 340}, 1, true, 1}));
    }
}

TEST(TreemapLayout, SectionsNestBelowTheirHeadingAndKeepTheirColour) {
    // Values 2 and 3 of 5 split the area 216 | 324; the section holds a zero-valued child.
    Treemap map{
        node("", 5, {node("s", 2, {node("a", 1), node("b", 1), node("zero", 0)}), node("big", 3)})};
    const TreemapLayout result = DiagramLayoutEngine::layout(map, testing::fixedMetrics());
    ASSERT_EQ(result.cells.size(), 4u);
    EXPECT_EQ(result.cells[0].label, "big");
    EXPECT_EQ(result.cells[1].label, "s");
    EXPECT_FALSE(result.cells[1].isLeaf);
    const Rect section = result.cells[1].frame;
    for (const auto index : {2, 3}) {
        const auto& cell = result.cells[static_cast<std::size_t>(index)];
        EXPECT_EQ(cell.colorIndex, 1);
        EXPECT_EQ(cell.depth, 2);
        EXPECT_GE(cell.frame.minY(), section.minY() + 2 + 16);
        EXPECT_LE(cell.frame.maxX(), section.maxX() - 2 + 1e-9);
    }
}

TEST(TreemapLayout, HeadingBandNeedsMoreThan44PointsInside) {
    // "big" takes a 440-wide column, "rest" a strip across the remaining 100 points, and the
    // section the last 100 × h at the bottom right.
    for (const double h : {50.0, 48.0}) {
        Treemap map{node("", 183600,
                         {node("big", 149600), node("rest", 34000 - 100 * h),
                          node("s", 100 * h, {node("leaf", 1)})})};
        const TreemapLayout result = DiagramLayoutEngine::layout(map, testing::fixedMetrics());
        ASSERT_EQ(result.cells.size(), 4u);
        EXPECT_EQ(result.cells[2].frame, (Rect{454, 354 - h, 100, h}));
        const double band = h == 50 ? 16 : 0;
        EXPECT_EQ(result.cells[3].frame, (Rect{456, 356 - h + band, 96, h - 4 - band}));
    }
}

TEST(TreemapLayout, SquarifyEdgeCases) {
    const std::vector<TreemapNode> zero{node("a", 0), node("b", 0)};
    EXPECT_EQ(DiagramLayoutEngine::squarify(zero, {0, 0, 10, 10}),
              (std::vector<DiagramLayoutEngine::SquarifiedNode>{{0, {}}, {1, {}}}));
    // Values from code read as the parser bounds them: not a number as 0, infinity as 10^12.
    const std::vector<TreemapNode> bad{node("a", std::numeric_limits<double>::quiet_NaN()),
                                       node("b", std::numeric_limits<double>::infinity()),
                                       node("c", -std::numeric_limits<double>::max())};
    EXPECT_EQ(DiagramLayoutEngine::squarify(bad, {0, 0, 10, 10}),
              (std::vector<DiagramLayoutEngine::SquarifiedNode>{{0, {}}, {1, {}}, {2, {}}}));
    const auto bounded =
        DiagramLayoutEngine::squarify({node("a", std::numeric_limits<double>::quiet_NaN()),
                                       node("b", std::numeric_limits<double>::infinity())},
                                      {0, 0, 10, 10});
    EXPECT_EQ(bounded[0], (DiagramLayoutEngine::SquarifiedNode{1, {0, 0, 10, 10}}));
    for (const auto& placed : bounded)
        EXPECT_TRUE(std::isfinite(placed.frame.width) && std::isfinite(placed.frame.height));
    EXPECT_EQ(DiagramLayoutEngine::squarify({node("a", 1)}, {0, 0, 0, 10})[0].frame, Rect{});
}

TEST(TreemapLayout, TenThousandLevelsOnASmallStack) {
    auto map = std::make_unique<Treemap>(Treemap{node("root", 1)});
    TreemapNode* current = &map->root;
    for (int i = 0; i < 10000; ++i) {
        current->children.push_back(node("n", 1));
        current = &current->children.back();
    }
    TreemapLayout result;
    testing::runOnSmallStack(
        [&] { result = DiagramLayoutEngine::layout(*map, testing::fixedMetrics()); });
    // Each level loses 2 points on every side, so the nesting stops long before the end.
    EXPECT_GT(result.cells.size(), 20u);
    EXPECT_LT(result.cells.size(), 100u);
}

}  // namespace
}  // namespace coralith
