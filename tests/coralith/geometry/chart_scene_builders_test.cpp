// The converters of the chart, schedule and hierarchy kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/layout/diagram_layout_engine.h"
#include "scene_test_support.h"

namespace coralith {
namespace {

using testing::labelTexts;
using testing::nodeIds;
using testing::tenPerByte;
using Strings = std::vector<std::string>;
using Label = DiagramScene::Label;

TEST(ChartSceneBuilders, PieNodeTitleAndLegendPercentages) {
    PieLayout pie;
    pie.size = {400, 300};
    pie.center = {100, 150};
    pie.radius = 50;
    pie.legendOrigin = {200, 40};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double fraction : {0.125, 0.0049, -0.125, nan, HUGE_VAL})
        pie.slices.push_back({"s", 1, fraction, 0, 0, 0});
    DiagramScene scene = DiagramScene::from(pie, tenPerByte);
    EXPECT_EQ(scene.nodes, (std::vector<DiagramScene::Node>{{"pie", {50, 100, 100, 100}, true}}));
    EXPECT_EQ(labelTexts(scene), (Strings{"s (13%)", "s (0%)", "s (-13%)", "s (0%)", "s (0%)"}));
    // 20 apart, the first 2 below the origin; the measured width plus a swatch.
    EXPECT_EQ(scene.labels[0].frame, (Rect{200, 42, 86, 14}));
    EXPECT_EQ(scene.labels[1].frame.y, 62);

    // A present title, even empty, names the node and gets an estimated label.
    pie.slices.clear();
    pie.title = "Pets 🐶";
    scene = DiagramScene::from(pie, tenPerByte);
    EXPECT_EQ(scene.nodes[0].id, "Pets 🐶");
    EXPECT_EQ(scene.labels,
              (std::vector<Label>{{"Pets 🐶", {79, 76, 42, 16}, std::nullopt, false}}));
    pie.title = "";
    EXPECT_EQ(DiagramScene::from(pie, tenPerByte).labels[0].frame, (Rect{96.5, 76, 7, 16}));
}

TEST(ChartSceneBuilders, RadarRadiusTitleSpokesAndLegend) {
    RadarLayout radar;
    radar.size = {300, 300};
    radar.center = {150, 150};
    const DiagramScene bare = DiagramScene::from(radar, tenPerByte);
    EXPECT_EQ(bare.nodes, (std::vector<DiagramScene::Node>{{"radar", {150, 150, 0, 0}, true}}));
    EXPECT_TRUE(bare.labels.empty());

    radar.rings = {{{{150, 100}}}, {{{150, 90}, {150, 230}}}};
    EXPECT_EQ(DiagramScene::from(radar, tenPerByte).nodes[0].frame, (Rect{70, 70, 160, 160}));

    radar.title = "Skills";
    radar.spokes = {{{150, 50}, "Go", {150, 40}}, {{210, 150}, "C", {220, 150}}};
    radar.legend = {{"Ann", {20, 280}, {30, 280}, 0}};
    const DiagramScene scene = DiagramScene::from(radar, tenPerByte);
    EXPECT_EQ(scene.nodes[0], (DiagramScene::Node{"Skills", {50, 50, 200, 200}, true}));
    EXPECT_EQ(labelTexts(scene), (Strings{"Skills", "Go", "C", "Ann"}));
    EXPECT_EQ(scene.labels[0].frame, (Rect{129, 4, 42, 16}));
    EXPECT_EQ(scene.labels[1].frame, (Rect{140, 33, 20, 14}));
    // The legend box covers the swatch and the text.
    EXPECT_EQ(scene.labels[3].frame, (Rect{15, 273, 45, 14}));
}

TEST(ChartSceneBuilders, QuadrantAndXYChartNodesAndLabels) {
    QuadrantLayout quadrant;
    quadrant.size = {300, 300};
    quadrant.plotRect = {50, 50, 200, 200};
    quadrant.dotRadius = 4;
    quadrant.points = {{"P", {100, 100}, {108, 100}}};
    quadrant.quadrantRects = {{150, 50, 100, 100}, {50, 50, 100, 100}};
    quadrant.quadrantLabels = {{"Do", {200, 100}}};
    quadrant.xAxisLabels = {{"Low", {100, 270}}};
    quadrant.yAxisLabels = {{"Effort", {30, 150}}};
    const DiagramScene q = DiagramScene::from(quadrant, tenPerByte);
    EXPECT_EQ(nodeIds(q), (Strings{"plot", "quadrant-1", "quadrant-2", "P"}));
    EXPECT_EQ(q.nodes[3], (DiagramScene::Node{"P", {96, 96, 8, 8}, false}));
    EXPECT_EQ(labelTexts(q), (Strings{"P", "Do", "Low", "Effort"}));
    EXPECT_EQ(q.labels[0].frame, (Rect{108, 93, 10, 14}));
    EXPECT_EQ(q.labels[3].frame, (Rect{23, 120, 14, 60}));  // standing on end

    XYChartLayout xy;
    xy.size = {400, 300};
    xy.plotRect = {40, 20, 340, 240};
    xy.bars = {{{50, 100, 20, 160}, 0},
               {{80, 120, 20, 140}, 0},
               {{110, 90, 20, 170}, 1},
               {{140, 90, 20, 170}, 1},
               {{170, 90, 20, 170}, 1}};
    xy.lines = {{{{60, 100}, {90, 120}}, 2}};
    xy.xLabels = {{"Jan", {60, 275}}};
    xy.yLabels = {{"10", {35, 200}}};
    xy.yAxisTitle = XYChartLayout::Label{"Revenue", {10, 140}};
    xy.xAxisTitle = XYChartLayout::Label{"Month", {210, 290}};
    const DiagramScene x = DiagramScene::from(xy, tenPerByte);
    EXPECT_EQ(nodeIds(x),
              (Strings{"plot", "bar-s0-0", "bar-s0-1", "bar-s1-2", "bar-s1-3", "bar-s1-4"}));
    EXPECT_TRUE(x.nodes[4].isContainer);
    EXPECT_EQ(x.edges.size(), 1u);
    EXPECT_EQ(labelTexts(x), (Strings{"Jan", "10", "Revenue", "Month"}));
    EXPECT_EQ(x.labels[2].frame, (Rect{3, 105, 14, 70}));
}

TEST(ChartSceneBuilders, SankeyPacketAndTreemap) {
    SankeyLayout sankey{{300, 200},
                        {{"", {0, 0, 16, 50}, 0, {30, 25}}},
                        {{{}, {}, {}, {}, 0, {{16, 25}, {100, 25}}}}};
    const DiagramScene s = DiagramScene::from(sankey, tenPerByte);
    EXPECT_EQ(s.edges[0].polyline, (Route{{16, 25}, {100, 25}}));
    EXPECT_EQ(s.labels, (std::vector<Label>{{"", {30, 18, 0, 14}, std::nullopt, true}}));

    PacketLayout packet{{300, 100}, std::nullopt, 32, {{"Flags", {}, {0, 0, 80, 30}, 16, 23, 0}}};
    const DiagramScene p = DiagramScene::from(packet, tenPerByte);
    EXPECT_EQ(nodeIds(p), (Strings{"Flags [16-23]"}));
    EXPECT_TRUE(p.edges.empty() && p.labels.empty());

    TreemapLayout treemap{{568, 368}, {}};
    treemap.cells = {
        {"Cloud", 10, {12.9, -3.7, 200, 45}, 0, false, 1},  // 45 tall: labelled
        {"Edge", 5, {0, 0, 200, 44}, 0, false, 1},          // 44 tall: not
        {"Wide", 5, {0, 0, 51, 100}, 0, false, 2},          // 40 + 12 > 51: not
        {"Leaf", 5, {0, 0, 300, 300}, 0, true, 2},          // leaves never
        {"Far", 1, {HUGE_VAL, std::nan(""), 50, 44}, 0, false, 3},
    };
    const DiagramScene t = DiagramScene::from(treemap, tenPerByte);
    EXPECT_EQ(nodeIds(t), (Strings{"Cloud#d1@12,-3", "Edge#d1@0,0", "Wide#d2@0,0", "Leaf#d2@0,0",
                                   "Far#d3@9223372036854775807,0"}));
    EXPECT_TRUE(t.nodes[0].isContainer);
    EXPECT_FALSE(t.nodes[3].isContainer);
    ASSERT_EQ(labelTexts(t), (Strings{"Cloud"}));
    EXPECT_DOUBLE_EQ(t.labels[0].frame.x, 12.9 + 6);
    EXPECT_DOUBLE_EQ(t.labels[0].frame.y, -3.7 + 3);
    EXPECT_EQ(t.labels[0].frame.size(), (Size{50, 14}));
}

TEST(ChartSceneBuilders, ScheduleSectionsDiffer) {
    GanttLayout gantt;
    gantt.size = {400, 200};
    gantt.sections = {{"Build", {0, 20, 400, 40}, 0}};
    gantt.bars = {{"Compile", {100, 25, 50, 20}, {90, 35}, false, {}},
                  {"Ship", {150, 25, 10, 10}, {90, 35}, true, {}}};
    gantt.ticks = {{100, "0", 20, 180}};
    const DiagramScene g = DiagramScene::from(gantt, tenPerByte);
    EXPECT_EQ(nodeIds(g), (Strings{"section:Build", "Compile", "Ship"}));
    EXPECT_EQ(g.labels, (std::vector<Label>{{"0", {95, 182, 10, 14}, std::nullopt, false}}));

    TimelineLayout timeline;
    timeline.size = {400, 300};
    timeline.sections = {{"Build", {0, 20, 400, 100}, 0}};
    timeline.periods = {{"2024", {90, 40}, {100, 40}, {{"Alpha", {110, 30, 80, 20}, 0}}},
                        {"2025", {90, 80}, {100, 80}, {}}};
    const DiagramScene tl = DiagramScene::from(timeline, tenPerByte);
    EXPECT_EQ(nodeIds(tl), (Strings{"section: Build", "\u2022 2024", "Alpha", "\u2022 2025"}));
    EXPECT_EQ(tl.nodes[1].frame, (Rect{96, 36, 8, 8}));
    EXPECT_EQ(labelTexts(tl), (Strings{"Build", "2024", "2025"}));
    EXPECT_EQ(tl.labels[0].frame, (Rect{6, 24, 50, 14}));
    EXPECT_EQ(tl.labels[1].frame, (Rect{50, 33, 40, 14}));  // right-aligned on its point

    JourneyLayout journey;
    journey.size = {400, 300};
    journey.scoreDiameter = 20;
    journey.sections = {{"Buy", {0, 20, 400, 100}, 0}};
    journey.tasks = {{"Pay", {10, 50}, 3, {200, 50}, "", {10, 64}},
                     {"Wait", {10, 90}, 1, {200, 90}, "Ann, Bo", {10, 104}}};
    const DiagramScene j = DiagramScene::from(journey, tenPerByte);
    EXPECT_EQ(nodeIds(j), (Strings{"Buy", "Pay", "Wait"}));
    EXPECT_EQ(j.nodes[1].frame, (Rect{190, 40, 20, 20}));
    EXPECT_EQ(labelTexts(j), (Strings{"Buy", "Pay", "Wait", "Ann, Bo"}));
    EXPECT_EQ(j.labels[0].frame, (Rect{8, 24, 30, 14}));
    EXPECT_EQ(j.labels[3].frame, (Rect{10, 97, 70, 14}));
}

}  // namespace
}  // namespace coralith
