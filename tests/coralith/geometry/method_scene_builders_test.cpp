// The converters of the method and newer kinds.
#include <gtest/gtest.h>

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

TEST(MethodSceneBuilders, IshikawaSpineFirstThenRibsWithTheirTwigs) {
    IshikawaLayout layout;
    layout.size = {500, 300};
    layout.spineStart = {20, 150};
    layout.spineEnd = {400, 150};
    layout.headFrame = {400, 130, 80, 40};
    layout.problem = "Outage";
    for (const char* rib : {"People", "Tools"}) {
        IshikawaLayout::Rib r{rib, {100, 150}, {60, 50}, {60, 40}, true, 0, {}};
        for (const char* twig : {"a", "b", ""})
            r.twigs.push_back({{70, 80}, {86, 80}, twig, {95, 80}});
        layout.ribs.push_back(r);
    }
    const DiagramScene scene = DiagramScene::from(layout, tenPerByte);
    EXPECT_EQ(scene.nodes,
              (std::vector<DiagramScene::Node>{{"Outage", {400, 130, 80, 40}, false}}));
    ASSERT_EQ(scene.edges.size(), 9u);
    EXPECT_EQ(scene.edges[0], (DiagramScene::Edge{{{20, 150}, {400, 150}}, std::nullopt}));
    EXPECT_EQ(scene.edges[1].label, "People");
    EXPECT_EQ(scene.edges[2].label, "a");
    EXPECT_EQ(scene.edges[5].label, "Tools");
    EXPECT_EQ(labelTexts(scene), (Strings{"People", "a", "b", "", "Tools", "a", "b", ""}));
    for (const auto& label : scene.labels)
        EXPECT_TRUE(label.backed && !label.anchorEdge);
    EXPECT_EQ(scene.labels[0].frame, (Rect{30, 33, 60, 14}));
}

TEST(MethodSceneBuilders, EventModelingAndSwimlaneLanes) {
    EventModelingLayout events;
    events.size = {400, 200};
    events.lanes = {{"", {0, 0, 400, 60}}, {"Events", {0, 60, 400, 60}}};
    events.frames = {{"Cart", "event", {20, 70, 60, 40}, 2}};
    events.connectors = {{{50, 70}, {50, 30}}};
    const DiagramScene e = DiagramScene::from(events, tenPerByte);
    EXPECT_EQ(nodeIds(e), (Strings{"", "Events", "Cart"}));
    EXPECT_TRUE(e.nodes[0].isContainer && !e.nodes[2].isContainer);
    EXPECT_EQ(e.edges.size(), 1u);
    EXPECT_EQ(e.labels, (std::vector<Label>{{"", {4, 3, 0, 14}, std::nullopt, false},
                                            {"Events", {4, 63, 60, 14}, std::nullopt, false}}));

    SwimlaneLayout lanes;
    lanes.size = {400, 200};
    lanes.lanes = {{"Recruiting", {0, 0, 400, 100}}, {"HR", {0, 100, 400, 100}}};
    lanes.nodes = {{"n1", "Screen", Flowchart::NodeShape::diamond, {50, 30, 40, 40}}};
    lanes.edges = {{{{0, 0}, {10, 0}}, "yes", false, Point{60, 60}},
                   {{{0, 0}, {10, 0}}, "no", true, std::nullopt},
                   {{{0, 0}, {10, 0}}, std::nullopt, false, std::nullopt}};
    const DiagramScene s = DiagramScene::from(lanes, tenPerByte);
    EXPECT_EQ(nodeIds(s), (Strings{"Recruiting", "HR", "n1"}));
    EXPECT_EQ(s.edges[1].label, "no");
    // The labelled edge without a centre gives no label; lane titles are at most 22 wide.
    EXPECT_EQ(s.labels, (std::vector<Label>{{"yes", {45, 53, 30, 14}, std::int64_t{0}, true},
                                            {"Recruiting", {4, 43, 22, 14}, std::nullopt, false},
                                            {"HR", {4, 143, 20, 14}, std::nullopt, false}}));
}

TEST(MethodSceneBuilders, TreeViewIdsFramesAndDescriptions) {
    TreeViewLayout tree;
    tree.size = {300, 100};
    tree.rows = {{"src", std::nullopt, true, 0, {}, {}, std::nullopt, {10, 0, 100, 22}},
                 {"main.c", "", false, 1, {}, {}, Point{80, 33}, {30, 22, 100, 22}},
                 {"README.md", "read me", false, 1, {}, {}, Point{120, 55}, {30, 44, 100, 22}},
                 {"x", "lost", false, 1, {}, {}, std::nullopt, {30, 66, 100, 22}}};
    tree.connectors = {{{16, 13}, {16, 33}, {30, 33}}};
    const DiagramScene scene = DiagramScene::from(tree, tenPerByte);
    EXPECT_EQ(scene.name, "treeView");
    EXPECT_EQ(nodeIds(scene), (Strings{"0:src", "1:main.c", "2:README.md", "3:x"}));
    EXPECT_EQ(scene.nodes[0].frame.width, 100);
    EXPECT_EQ(scene.nodes[1].frame, (Rect{30, 22, 42, 22}));  // ends 8 before the description
    EXPECT_EQ(scene.edges.size(), 1u);
    // A present empty description still gives a label; one without an origin does not.
    EXPECT_EQ(scene.labels,
              (std::vector<Label>{{"", {80, 26, 0, 14}, std::nullopt, false},
                                  {"read me", {120, 48, 70, 14}, std::nullopt, false}}));
}

TEST(MethodSceneBuilders, VennCynefinAndWardley) {
    VennLayout venn;
    venn.size = {300, 200};
    venn.circles = {{"A", "Apples", {100, 100}, 50, 0, {80, 60}},
                    {"B", "", {180, 100}, 40, 1, {200, 60}},
                    {"C", std::nullopt, {150, 150}, 10, 2, {150, 170}}};
    venn.regionLabels = {{"both", {140, 100}}};
    const DiagramScene v = DiagramScene::from(venn, tenPerByte);
    EXPECT_EQ(v.nodes[1], (DiagramScene::Node{"B", {140, 60, 80, 80}, true}));
    EXPECT_TRUE(v.edges.empty());
    EXPECT_EQ(labelTexts(v), (Strings{"Apples", "both"}));
    EXPECT_TRUE(v.labels[0].backed && v.labels[1].backed);

    CynefinLayout cynefin;
    cynefin.size = {400, 400};
    cynefin.title = "ignored";
    cynefin.quadrants = {{"complex", "Complex", "probe", {0, 0, 200, 200}, 0, {{"x", {50, 80}}}},
                         {"clear", "Clear", "sense", {200, 200, 200, 200}, 3, {}}};
    const DiagramScene bare = DiagramScene::from(cynefin, tenPerByte);
    EXPECT_EQ(nodeIds(bare), (Strings{"complex", "clear"}));
    EXPECT_EQ(labelTexts(bare), (Strings{"Complex", "probe", "Clear", "sense", "x"}));
    EXPECT_EQ(bare.labels[0].frame, (Rect{65, 11, 70, 14}));
    EXPECT_EQ(bare.labels[1].frame, (Rect{75, 28, 50, 12}));

    cynefin.center = CynefinLayout::Quadrant{
        "confusion", "Confusion", "?", {150, 150, 100, 100}, 4, {{"lost", {200, 200}}}};
    cynefin.transitions = {{{100, 100}, {300, 300}, "shift", {200, 190}},
                           {{300, 300}, {100, 100}, std::nullopt, {0, 0}}};
    const DiagramScene c = DiagramScene::from(cynefin, tenPerByte);
    EXPECT_EQ(nodeIds(c), (Strings{"complex", "clear", "confusion"}));
    EXPECT_TRUE(c.nodes[2].isContainer);
    EXPECT_EQ(labelTexts(c), (Strings{"Complex", "probe", "Clear", "sense", "x", "lost", "shift"}));
    EXPECT_EQ(c.labels[6], (Label{"shift", {175, 183, 50, 14}, std::int64_t{0}, true}));
    EXPECT_EQ(c.edges[1], (DiagramScene::Edge{{{300, 300}, {100, 100}}, std::nullopt}));

    WardleyLayout wardley;
    wardley.size = {600, 450};
    wardley.plotFrame = {20, 20, 560, 400};
    wardley.nodes = {{"Tea", {100, 100}, false, false, std::nullopt, {110, 90, 1, 2}},
                     {"Cup", {200, 200}, false, false, std::nullopt, {210, 190, 3, 4}}};
    wardley.links = {{{100, 100}, {200, 200}, false}};
    wardley.evolves = {{{200, 200}, {300, 200}}};
    wardley.notes = {{"hot", {400, 50}}};
    const DiagramScene w = DiagramScene::from(wardley, tenPerByte);
    EXPECT_EQ(nodeIds(w), (Strings{"plot", "Tea", "Cup"}));
    EXPECT_EQ(w.nodes[1].frame, (Rect{95, 95, 10, 10}));
    EXPECT_EQ(w.edges.size(), 2u);
    // Name boxes are the layout's own, whatever the measurer says.
    EXPECT_EQ(w.labels, (std::vector<Label>{{"Tea", {110, 90, 1, 2}, std::nullopt, true},
                                            {"Cup", {210, 190, 3, 4}, std::nullopt, true},
                                            {"hot", {385, 43, 30, 14}, std::nullopt, true}}));
}

}  // namespace
}  // namespace coralith
