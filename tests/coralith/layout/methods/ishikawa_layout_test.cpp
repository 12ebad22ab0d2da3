#include "coralith/layout/methods/ishikawa_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

const TextMeasurer metrics = testing::fixedMetrics({{"Problem", {50, 14}}});

TEST(IshikawaLayout, NoCauses) {
    const IshikawaLayout result =
        DiagramLayoutEngine::layout(IshikawaDiagram{"Problem", {}}, metrics);
    EXPECT_EQ(result.spineStart, (Point{20, 122}));
    EXPECT_EQ(result.spineEnd, (Point{60, 122}));
    EXPECT_EQ(result.headFrame, (Rect{62, 105, 72, 34}));
    EXPECT_TRUE(result.ribs.empty());
    EXPECT_EQ(result.size, (Size{150, 244}));
}

TEST(IshikawaLayout, OneCauseWithTwoSubCauses) {
    const IshikawaLayout result =
        DiagramLayoutEngine::layout(IshikawaDiagram{"Problem", {{"Cause", {"a", "b"}}}}, metrics);
    ASSERT_EQ(result.ribs.size(), 1u);
    const auto& rib = result.ribs[0];
    EXPECT_EQ(rib.from, (Point{60, 132}));
    expectNear(rib.to, {116.84, 34});
    expectNear(rib.labelCenter, {116.84, 22});
    EXPECT_TRUE(rib.above);
    ASSERT_EQ(rib.twigs.size(), 2u);
    expectNear(rib.twigs[0].from, {116.84 - 56.84 / 3, 34 + 98.0 / 3});
    expectNear(rib.twigs[1].from, {116.84 - 2 * 56.84 / 3, 34 + 2 * 98.0 / 3});
    expectNear(rib.twigs[0].to, {rib.twigs[0].from.x + 16, rib.twigs[0].from.y});
    EXPECT_NEAR(rib.twigs[0].labelCenter.x, rib.twigs[0].from.x + 16 + 4 + 3.5, 1e-9);
    EXPECT_EQ(result.size.height, 2 * 98 + 68);
}

TEST(IshikawaLayout, AlternatingSidesAndSharedPitch) {
    IshikawaDiagram diagram{"Problem", {{"c0", {}}, {"c1", {std::string(40, 'x')}}, {"c2", {}}}};
    const IshikawaLayout result = DiagramLayoutEngine::layout(diagram, metrics);
    // The long sub-cause widens the pitch of every rib: 0.58 × 88 / 2 + 280 + 42.
    const double pitch = 0.58 * 88 / 2 + 280 + 42;
    ASSERT_EQ(result.ribs.size(), 3u);
    EXPECT_EQ(result.ribs[0].label, "c0");
    EXPECT_EQ(result.ribs[1].label, "c2");
    EXPECT_NEAR(result.ribs[1].from.x, 60 + pitch, 1e-9);
    EXPECT_EQ(result.ribs[2].colorIndex, 1);
    EXPECT_FALSE(result.ribs[2].above);
    EXPECT_NEAR(result.ribs[2].from.x, 60 + pitch / 2, 1e-9);
    EXPECT_NEAR(result.ribs[2].to.y, 122 + 88, 1e-9);
    EXPECT_NEAR(result.spineEnd.x, 60 + 2 * pitch, 1e-9);
}

TEST(IshikawaLayout, LongRibLabelWidensTheSurface) {
    IshikawaDiagram diagram{"Problem", {{std::string(100, 'L'), {}}}};
    const IshikawaLayout result = DiagramLayoutEngine::layout(diagram, metrics);
    // The label (700 wide, on a plate 3 wider each side) is centred over the rib's end: it
    // reaches left of the spine's start, so everything moves right until it starts 14 in,
    // and the surface ends 16 after it.
    ASSERT_EQ(result.ribs.size(), 1u);
    EXPECT_NEAR(result.ribs[0].labelCenter.x - 350 - 3, 14, 1e-9);
    EXPECT_NEAR(result.ribs[0].to.x, result.ribs[0].labelCenter.x, 1e-9);
    EXPECT_NEAR(result.size.width, result.ribs[0].labelCenter.x + 350 + 16, 1e-9);
}

}  // namespace
}  // namespace coralith
