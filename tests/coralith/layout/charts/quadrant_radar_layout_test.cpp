#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coralith/layout/diagram_layout_engine.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(QuadrantLayout, PlotQuadrantsAndCaptions) {
    QuadrantChart chart;
    chart.quadrants = {"one", std::nullopt, "three", std::nullopt};
    chart.xAxisLeft = "low";
    chart.yAxisTop = "high";
    chart.points = {{"mid", 0.5, 0.5}};
    const QuadrantLayout result = DiagramLayoutEngine::layout(chart, testing::fixedMetrics());
    EXPECT_EQ(result.plotRect, (Rect{34, 14, 460, 460}));
    EXPECT_EQ(result.size, (Size{508, 510}));
    EXPECT_EQ(result.points[0].position, (Point{264, 244}));
    EXPECT_EQ(result.points[0].labelPoint, (Point{273, 244}));
    ASSERT_EQ(result.quadrantRects.size(), 4u);
    EXPECT_EQ(result.quadrantRects[0], (Rect{264, 14, 230, 230}));
    EXPECT_EQ(result.quadrantRects[2], (Rect{34, 244, 230, 230}));
    ASSERT_EQ(result.quadrantLabels.size(), 2u);
    EXPECT_EQ(result.quadrantLabels[0].center, (Point{379, 28}));
    EXPECT_EQ(result.quadrantLabels[1].center, (Point{149, 460}));
    EXPECT_EQ(result.xAxisLabels[0].center, (Point{149, 489}));
    EXPECT_EQ(result.yAxisLabels[0].center, (Point{24, 129}));
}

TEST(QuadrantLayout, PointLabelWidensTheSurface) {
    QuadrantChart chart;
    chart.title = "T";
    chart.points = {{"corner", 1, 1}, {"far", std::numeric_limits<double>::infinity(), 0}};
    const QuadrantLayout result = DiagramLayoutEngine::layout(chart, testing::fixedMetrics());
    EXPECT_EQ(result.points[0].position, (Point{494, 40}));
    EXPECT_TRUE(std::isfinite(result.points[1].position.x));
    EXPECT_TRUE(std::isfinite(result.size.width));
    EXPECT_EQ(result.size.height, 536);
}

// A point label stands right of its dot, or left of it where it would run past the plot's
// right edge there and stays inside on the left; a label too wide for either side keeps to
// the side it runs less far out on.
TEST(QuadrantLayout, PointLabelsKeepInsideThePlot) {
    struct Case {
        double x;
        std::size_t characters;  // 7 points each
        double labelStart;
    };
    const Case cases[] = {
        {0.5, 3, 264 + 9},         // right of the dot
        {0.95, 10, 471 - 9 - 70},  // 480 + 70 would pass the plot's edge at 494
        {1, 6, 494 - 9 - 42},      // the corner
        {0.02, 70, 34 + 9.2 + 9},  // 490 wide: less far out on the right
    };
    for (const Case& c : cases) {
        QuadrantChart chart;
        chart.points = {{std::string(c.characters, 'x'), c.x, 0.5}};
        const QuadrantLayout result = DiagramLayoutEngine::layout(chart, testing::fixedMetrics());
        EXPECT_NEAR(result.points[0].labelPoint.x, c.labelStart, 1e-9) << c.x;
        EXPECT_EQ(result.points[0].labelPoint.y, result.points[0].position.y) << c.x;
        // A label kept inside leaves the surface as the plot alone makes it.
        if (c.characters < 70) {
            EXPECT_EQ(result.size.width, 508) << c.x;
        }
    }
}

RadarChart radar(int axes, int curves, std::int64_t ticks) {
    RadarChart chart;
    for (int i = 0; i < axes; ++i)
        chart.axes.push_back({testing::numbered("k", i), testing::numbered("Axis ", i)});
    for (int k = 0; k < curves; ++k)
        chart.curves.push_back({testing::numbered("c", k), std::vector<double>(axes, 50)});
    chart.ticks = ticks;
    return chart;
}

TEST(RadarLayout, SpokesRingsAndLegend) {
    const RadarLayout result = DiagramLayoutEngine::layout(radar(4, 3, 4), testing::fixedMetrics());
    ASSERT_EQ(result.spokes.size(), 4u);
    expectNear(result.spokes[0].end, {200, 40});
    expectNear(result.spokes[1].end, {308, 148});
    expectNear(result.spokes[2].end, {200, 256});
    expectNear(result.spokes[3].end, {92, 148});
    // The top label stands above the outer ring, clear of it.
    const Size top = testing::fixedMetrics()("Axis 0", 9.5);
    EXPECT_NEAR(result.spokes[0].labelPoint.x, 200, 1e-9);
    EXPECT_LE(result.spokes[0].labelPoint.y + top.height / 2, 40.0);
    EXPECT_GE(result.spokes[0].labelPoint.y + top.height / 2, 40.0 - 8);
    ASSERT_EQ(result.rings.size(), 4u);
    expectNear(result.rings[0].points[0], {200, 148 - 27});
    expectNear(result.rings[3].points[0], {200, 40});
    expectNear(result.curves[0].points[1], {254, 148});
    ASSERT_EQ(result.legend.size(), 3u);
    EXPECT_EQ(result.legend[0].swatchCenter, (Point{20, 292}));
    EXPECT_EQ(result.legend[2].labelPoint, (Point{32, 328}));
    EXPECT_EQ(result.size, (Size{400, 342}));
}

TEST(RadarLayout, RingCountsSpansAndTitle) {
    EXPECT_EQ(DiagramLayoutEngine::layout(radar(3, 0, 0), testing::fixedMetrics()).rings.size(),
              1u);
    // A ring count from code is held to the parser's 100, whatever the record says.
    EXPECT_EQ(DiagramLayoutEngine::layout(radar(3, 0, 1'000'000'000), testing::fixedMetrics())
                  .rings.size(),
              100u);
    RadarChart chart = radar(4, 1, 5);
    chart.title = "T";
    chart.minValue = chart.maxValue = 50;
    chart.curves[0].label = std::string(80, 'x');
    const RadarLayout result = DiagramLayoutEngine::layout(chart, testing::fixedMetrics());
    EXPECT_EQ(result.center, (Point{200, 174}));
    expectNear(result.curves[0].points[0], {200, 174});  // the minimum sits at the centre
    EXPECT_EQ(result.size, (Size{560 + 18 + 28, 174 + 108 + 36 + 14}));
    EXPECT_EQ(DiagramLayoutEngine::layout(radar(4, 0, 5), testing::fixedMetrics()).size,
              (Size{400, 148 + 108 + 26 + 14}));
}

TEST(RadarLayout, CurvesWithoutAxesKeepTheirEntriesAndStayFinite) {
    RadarChart chart = radar(0, 2, 5);
    chart.curves[0].values = {10, 20, std::numeric_limits<double>::quiet_NaN()};
    chart.maxValue = std::numeric_limits<double>::infinity();
    const RadarLayout result = DiagramLayoutEngine::layout(chart, testing::fixedMetrics());
    ASSERT_EQ(result.curves.size(), 2u);
    EXPECT_TRUE(result.curves[0].points.empty());
    EXPECT_EQ(result.legend.size(), 2u);
    EXPECT_TRUE(result.spokes.empty());
    EXPECT_TRUE(result.rings[0].points.empty());

    RadarChart huge = radar(3, 1, 5);
    huge.curves[0].values = {std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    huge.minValue = -std::numeric_limits<double>::max();
    const RadarLayout bounded = DiagramLayoutEngine::layout(huge, testing::fixedMetrics());
    for (const Point& p : bounded.curves[0].points)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace coralith
