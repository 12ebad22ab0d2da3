#include "coralith/layout/methods/venn_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

VennDiagram sets(std::vector<double> sizes) {
    VennDiagram diagram;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        diagram.sets.push_back(
            {testing::numbered("s", static_cast<long long>(i)), std::nullopt, sizes[i]});
    return diagram;
}

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST(VennLayout, FixedPatternsOfEqualSets) {
    const VennLayout one = DiagramLayoutEngine::layout(sets({5}), testing::fixedMetrics());
    EXPECT_EQ(one.circles[0].center, (Point{114, 114}));
    EXPECT_EQ(one.circles[0].labelCenter, (Point{114, 114}));
    EXPECT_EQ(one.circles[0].label, "s0");
    EXPECT_EQ(one.size, (Size{228, 228}));

    VennDiagram two = sets({2, 2});
    two.overlaps = {{{"s0", "s1"}, "both"}, {{"s0", "ghost"}, "none"}};
    const VennLayout pair = DiagramLayoutEngine::layout(two, testing::fixedMetrics());
    expectNear(pair.circles[1].center, {233.6, 114});
    expectNear(pair.circles[0].labelCenter, {72.6, 114});
    expectNear(pair.circles[1].labelCenter, {275, 114});
    ASSERT_EQ(pair.regionLabels.size(), 1u);
    expectNear(pair.regionLabels[0].center, {173.8, 114});
    EXPECT_NEAR(pair.size.width, 347.6, 1e-9);

    VennDiagram three = sets({1, 1, 1});
    three.overlaps = {{{"s0", "s1"}, "ab"}, {{"s0", "s1", "s2"}, ""}};
    const VennLayout triple = DiagramLayoutEngine::layout(three, testing::fixedMetrics());
    expectNear(triple.circles[2].center, {171.04, 213.2496});
    expectNear(triple.regionLabels[0].center, {171.04, 82.72});
    expectNear(triple.regionLabels[1].center, {171.04, 147.0832});
    EXPECT_NEAR(triple.size.height, 327.2496, 1e-9);

    VennDiagram four = sets({1, 1, 1, 1});
    four.overlaps = {{{"s0", "s1"}, "ab"}};
    const VennLayout row = DiagramLayoutEngine::layout(four, testing::fixedMetrics());
    expectNear(row.circles[3].center, {702, 114});
    expectNear(row.regionLabels[0].center, {180.72, 114});
    EXPECT_EQ(row.size, (Size{816, 228}));
}

TEST(VennLayout, RadiiFollowSizes) {
    const VennLayout unequal = DiagramLayoutEngine::layout(sets({1, 4}), testing::fixedMetrics());
    EXPECT_NEAR(unequal.circles[0].radius, 58.1859, 1e-4);
    EXPECT_NEAR(unequal.circles[1].radius, 116.3718, 1e-4);
    expectNear(unequal.circles[1].center, {193.6484, 138.3718});
    EXPECT_NEAR(unequal.size.width, 332.0202, 1e-4);

    EXPECT_EQ(
        DiagramLayoutEngine::layout(sets({1, 100}), testing::fixedMetrics()).circles[0].radius,
        50.6);
    const VennLayout limited = DiagramLayoutEngine::layout(
        sets({1000, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}), testing::fixedMetrics());
    EXPECT_NEAR(limited.circles[0].radius, 147.2, 1e-9);
    EXPECT_NEAR(limited.circles[7].radius, 50.6, 1e-9);

    const VennLayout reaching =
        DiagramLayoutEngine::layout(sets({0.1, 1000, 0.1}), testing::fixedMetrics());
    expectNear(reaching.circles[2].center, {133.918, 127.18728});
    EXPECT_NEAR(reaching.size.width, 364.436, 1e-6);
    EXPECT_NEAR(reaching.size.height, 241.8, 1e-6);
}

TEST(VennLayout, EmptyAndDegenerateSizes) {
    EXPECT_EQ(DiagramLayoutEngine::layout(VennDiagram{}, testing::fixedMetrics()).size,
              (Size{44, 44}));
    // Sizes from code with no positive mean fall back to the smallest radius.
    for (const auto& circle :
         DiagramLayoutEngine::layout(sets({0, 0, 0}), testing::fixedMetrics()).circles)
        EXPECT_NEAR(circle.radius, 50.6, 1e-9);
}

}  // namespace
}  // namespace coralith
