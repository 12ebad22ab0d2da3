#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "coralith/scene/charts/chart_scenes.h"
#include "tests/coralith/scene/kind_scene_fixtures.h"

namespace coralith {
namespace {

using namespace coralith::testing;
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

PieLayout pieWith(std::vector<PieLayout::Slice> slices, std::optional<std::string> title = {}) {
    PieLayout layout;
    layout.size = {400, 220};
    layout.center = {100, 100};
    layout.radius = 76;
    layout.title = std::move(title);
    layout.slices = std::move(slices);
    layout.legendOrigin = {200, 30};
    return layout;
}

PieLayout::Slice slice(std::string label, double fraction, double a0, double a1, int color = 0) {
    return {std::move(label), 1, fraction, a0, a1, color};
}

TEST(PieSceneTest, AQuarterWedgeIsFourQuadsWhoseControlsAreTangentCorners) {
    const RenderScene scene =
        renderScene(pieWith({slice("A", 0.25, -kPi / 2, 0)}), lightTheme(), halfEmPerByte);
    EXPECT_EQ(missingFromSvg(scene, {"d=\"M 100 100 L 100 24 Q 115.117 24 129.084 29.785 Q "
                                     "143.051 35.57 153.74 46.26 Q 164.43 56.949 170.215 70.916 "
                                     "Q 176 84.883 176 100 Z\""}),
              "");
}

TEST(PieSceneTest, ArcPiecesSpanAtMostAnEighthOfPiAndStayBoundedForForeignRecords) {
    const struct {
        double sweep;
        std::size_t quads;
    } cases[] = {{2 * kPi, 16}, {kPi / 2, 4}, {-kPi / 2, 4}, {kPi / 8, 1}, {3 * kPi / 8, 3},
                 {0, 1},        {kNaN, 1},    {kInf, 1},     {1e9, 64},    {-1e300, 64}};
    for (const auto& c : cases) {
        const RenderScene scene = renderScene(
            pieWith({slice("A", 0.5, -kPi / 2, -kPi / 2 + c.sweep)}), lightTheme(), halfEmPerByte);
        const auto& verbs = pathAt<RenderScene::Path>(scene, 0).verbs;
        ASSERT_EQ(verbs.size(), c.quads + 3) << c.sweep;
        EXPECT_TRUE(std::holds_alternative<RenderScene::Move>(verbs.front()));
        EXPECT_TRUE(std::holds_alternative<RenderScene::Close>(verbs.back()));
        EXPECT_EQ(missingFromSvg(scene, {"</svg>"}), "");
    }
    // Zero sweep: one degenerate piece whose control and end are both the start point.
    const RenderScene zero =
        renderScene(pieWith({slice("A", 0, 0, 0)}), lightTheme(), halfEmPerByte);
    const auto& quad = std::get<RenderScene::Quad>(pathAt<RenderScene::Path>(zero, 0).verbs[2]);
    EXPECT_EQ(quad.to, (Point{176, 100}));
    EXPECT_EQ(quad.control, (Point{176, 100}));
}

TEST(PieSceneTest, SeparatorsFollowAllWedgesThenLegendRowsTwentyPointsApart) {
    const RenderScene scene = renderScene(pieWith({slice("A", 0.125, -kPi / 2, -kPi / 4, 0),
                                                   slice("Bb", 0.875, -kPi / 4, 3 * kPi / 2, 1)},
                                                  "Vendas"),
                                          lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "T P P L L R T R T");
    EXPECT_EQ(textAt(scene, 0).center, (Point{100, 8}));  // 16 above the disc
    EXPECT_EQ(textAt(scene, 0).fontSize, 12.5);
    EXPECT_EQ(*shapeAt(scene, 1).fill, kRed);
    EXPECT_EQ(*shapeAt(scene, 2).fill, kGreen);
    const auto& separator = element<RenderScene::Polyline>(scene, 4);
    EXPECT_EQ(separator.stroke.color, kCanvas);
    EXPECT_EQ(separator.stroke.width, 2);
    EXPECT_NEAR(separator.points[1].x, 100 + 76 * std::cos(-kPi / 4), 1e-9);
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 5).rect, (Rect{200, 34, 10, 10}));
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 5).radius, 2);
    // "A (13%)": 7 bytes at 10.5 points is 36.75 wide, starting 6 right of the swatch.
    EXPECT_EQ(textAt(scene, 6).string, "A (13%)");
    EXPECT_EQ(textAt(scene, 6).center, (Point{216 + 36.75 / 2, 39}));
    EXPECT_EQ(textAt(scene, 6).color, kSecondary);
    EXPECT_EQ(textAt(scene, 8).string, "Bb (88%)");
    EXPECT_EQ(textAt(scene, 8).center.y, 59);
}

TEST(PieSceneTest, LegendPercentRoundsHalvesAwayAndNeverFailsOnForeignFractions) {
    const struct {
        double fraction;
        const char* text;
    } cases[] = {{0.125, "A (13%)"},   {0.5, "A (50%)"},
                 {0.004, "A (0%)"},    {-0.004, "A (0%)"},
                 {-0.125, "A (-13%)"}, {kNaN, "A (0%)"},
                 {kInf, "A (0%)"},     {1e17, "A (10000000000000000000%)"}};
    for (const auto& c : cases) {
        const RenderScene scene =
            renderScene(pieWith({slice("A", c.fraction, 0, 1)}), lightTheme(), halfEmPerByte);
        EXPECT_EQ(textAt(scene, 3).string, c.text) << c.fraction;
    }
}

TEST(PieSceneTest, EmptyTitleAndEmptyPalette) {
    RenderTheme theme = lightTheme();
    theme.palette.clear();
    const RenderScene scene =
        renderScene(pieWith({slice("A", 1, 0, 2 * kPi)}, ""), theme, halfEmPerByte);
    EXPECT_EQ(codes(scene), "P L R T");
    EXPECT_EQ(*shapeAt(scene, 0).fill, kAccent);
    EXPECT_EQ(*shapeAt(scene, 2).fill, kAccent);
    EXPECT_EQ(codes(renderScene(pieWith({}, "T"), theme, halfEmPerByte)), "T");
    EXPECT_EQ(renderScene(pieWith({}), theme, halfEmPerByte).background, kCanvas);
}

XYChartLayout xyChart() {
    XYChartLayout layout;
    layout.size = {300, 200};
    layout.plotRect = {40, 30, 240, 140};
    return layout;
}

TEST(XYChartSceneTest, GridAxisBarsThenLinesWithDotsThenLabels) {
    XYChartLayout layout = xyChart();
    layout.title = "Receita";
    layout.yLabels = {{"0", {36, 170}}, {"", {36, 100}}};
    layout.bars = {{{50, 100, 20, 70}, 0}};
    layout.lines = {{{{60, 90}, {120, 60}}, 1}, {{{200, 50}}, 0}, {{}, 1}};
    layout.xLabels = {{"jan", {60, 180}}, {"", {120, 180}}};
    layout.xAxisTitle = XYChartLayout::Label{"Mês", {160, 192}};
    layout.yAxisTitle = XYChartLayout::Label{"R$", {12, 100}};
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    // Title; grid line and value, a grid line alone for the empty value; axis; bar; a two-point
    // line with two dots; a one-point series is one dot and no line; category; two titles.
    EXPECT_EQ(codes(scene), "T L T L L R L E E E T T T");
    EXPECT_EQ(textAt(scene, 0).center, (Point{150, 14}));
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 1).points,
              (std::vector<Point>{{40, 170}, {280, 170}}));
    EXPECT_EQ(textAt(scene, 2).center, (Point{36 - 2.25, 170}));  // "0" ends at the anchor
    EXPECT_EQ(textAt(scene, 2).color, kTertiary);
    const auto& axis = element<RenderScene::Polyline>(scene, 4);
    EXPECT_EQ(axis.points, (std::vector<Point>{{40, 30}, {40, 170}, {280, 170}}));
    EXPECT_EQ(axis.stroke.color, kInk.withAlpha(0.35));
    EXPECT_EQ(*shapeAt(scene, 5).fill, kRed.withAlpha(0.75));
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 6).stroke, (RenderScene::Stroke{kGreen, 2}));
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 9).rect, (Rect{197.5, 47.5, 5, 5}));
    EXPECT_EQ(textAt(scene, 11).weight, RenderScene::FontWeight::medium);
    EXPECT_EQ(textAt(scene, 11).rotation, 0);
    EXPECT_EQ(textAt(scene, 12).rotation, -kPi / 2);
}

TEST(XYChartSceneTest, AnEmptyChartStillHasItsAxisAndEmptyTitlesAreSkipped) {
    XYChartLayout layout = xyChart();
    layout.title = "";
    layout.xAxisTitle = XYChartLayout::Label{"", {0, 0}};
    RenderTheme theme = lightTheme();
    theme.palette.clear();
    layout.bars = {{{50, 100, 20, 70}, 3}};
    const RenderScene scene = renderScene(layout, theme, halfEmPerByte);
    EXPECT_EQ(codes(scene), "L R");
    EXPECT_EQ(*shapeAt(scene, 1).fill, kAccent.withAlpha(0.75));
}

}  // namespace
}  // namespace coralith
