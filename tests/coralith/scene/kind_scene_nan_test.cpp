// Layouts from elsewhere can carry coordinates that are not numbers or are huge; every
// builder still gives a scene whose SVG text is well-formed and holds no such number.
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/methods/method_scenes.h"
#include "tests/coralith/scene/kind_scene_fixtures.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using namespace coralith::testing;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = 1e300;
const Point kBad{kNaN, kHuge};
const Rect kBadRect{kNaN, kHuge, kNaN, -kHuge};

template <typename Layout>
void expectWellFormed(const std::string& name, Layout layout) {
    layout.size = {120, 80};  // a rasteriser refuses an empty canvas
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_FALSE(scene.elements.empty()) << name;
    const std::string svg = SVGRenderer::svg(scene);
    EXPECT_FALSE(std::regex_search(svg, std::regex("(^|[^a-z])(nan|inf)"))) << name;
    EXPECT_TRUE(saveAndCheckSvg("not-a-number/" + name, svg)) << name;
}

TEST(KindSceneNotANumberTest, EveryBuilderWritesWellFormedSvg) {
    PieLayout pie;
    pie.center = kBad;
    pie.radius = kNaN;
    pie.slices = {{"a", 1, kNaN, kNaN, kHuge, 0}};
    expectWellFormed("pie", pie);

    XYChartLayout xy;
    xy.plotRect = kBadRect;
    xy.lines = {{{kBad, kBad}, 0}};
    xy.yLabels = {{"1", kBad}};
    expectWellFormed("xychart", xy);

    QuadrantLayout quadrant;
    quadrant.plotRect = kBadRect;
    quadrant.dotRadius = kNaN;
    quadrant.points = {{"p", kBad, kBad}};
    expectWellFormed("quadrant", quadrant);

    RadarLayout radar;  // values but no axes upstream: every vertex not a number
    radar.center = kBad;
    radar.curves = {{{kBad, kBad, kBad}, 0}};
    expectWellFormed("radar", radar);

    SankeyLayout sankey;
    sankey.links = {{kBad, kBad, kBad, kBad, 0, {}}};
    expectWellFormed("sankey", sankey);

    PacketLayout packet;
    packet.segments = {{"f", PacketLayout::LabelMode::vertical, kBadRect, 0, 7, 0}};
    expectWellFormed("packet", packet);

    GanttLayout gantt;  // a chart over 10^12 days
    gantt.ticks = {{kHuge, "1", 0, kNaN}};
    gantt.bars = {{"t", kBadRect, kBad, false, GanttChart::Status::critical},
                  {"m", kBadRect, kBad, true, GanttChart::Status::normal}};
    expectWellFormed("gantt", gantt);

    TimelineLayout timeline;
    timeline.spineTop = kNaN;
    timeline.periods = {{"p", kBad, kBad, {{"e", kBadRect, 0}}}};
    expectWellFormed("timeline", timeline);

    JourneyLayout journey;
    journey.scoreDiameter = kNaN;
    journey.tasks = {{"t", kBad, 3, kBad, "a", kBad}};
    expectWellFormed("journey", journey);

    MindmapLayout mindmap;
    mindmap.nodes = {{"r", kBadRect, 0, 0}};
    mindmap.edges = {{kBad, {kHuge, kNaN}, 0}};
    expectWellFormed("mindmap", mindmap);

    TreeViewLayout tree;
    TreeViewLayout::Row row;
    row.glyphFrame = kBadRect;
    row.textOrigin = kBad;
    tree.rows = {row};
    tree.connectors = {{kBad, kBad}};
    expectWellFormed("tree_view", tree);

    TreemapLayout treemap;
    treemap.cells = {{"g", kNaN, kBadRect, 0, false, 1}, {"l", kNaN, {0, 0, 100, 50}, 0, true, 2}};
    expectWellFormed("treemap", treemap);

    KanbanLayout kanban;
    kanban.cards = {{{"a"}, "T-1", kBadRect, 0}};
    expectWellFormed("kanban", kanban);

    GitGraphLayout git;
    git.edges = {{kBad, {0, 0}, 0}, {{0, 0}, {kHuge, kHuge}, 0}};
    git.commits = {{kBad, 0, "c", "c", kBad, "v1", true}};
    expectWellFormed("git_graph", git);

    CynefinLayout cynefin;
    cynefin.quadrants = {{"complex", "Complex", "h", kBadRect, 0, {{"i", kBad}}}};
    cynefin.transitions = {{kBad, kBad, "t", kBad}};
    expectWellFormed("cynefin", cynefin);

    EventModelingLayout events;
    events.lanes = {{"l", kBadRect}};
    events.connectors = {{kBad, kBad}};
    expectWellFormed("event_modeling", events);

    IshikawaLayout ishikawa;
    ishikawa.spineStart = kBad;
    ishikawa.headFrame = kBadRect;
    expectWellFormed("ishikawa", ishikawa);

    VennLayout venn;
    venn.circles = {{"a", "A", kBad, kNaN, 0, kBad}};
    expectWellFormed("venn", venn);

    WardleyLayout wardley;
    wardley.plotFrame = kBadRect;
    wardley.bands = {{kNaN, "g"}, {kHuge, "c"}};
    wardley.nodes = {{"n", kBad, false, true, std::nullopt, kBadRect}};
    expectWellFormed("wardley", wardley);
}

}  // namespace
}  // namespace coralith
