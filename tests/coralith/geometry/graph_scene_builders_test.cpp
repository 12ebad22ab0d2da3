// The converters of the box-and-arrow kinds: ids, orders, edge labels and their frames.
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

TEST(GraphSceneBuilders, EmptyLayoutsGiveTheKindNameTheSizeAndNothingElse) {
    const Size size{33, 44};
    const auto check = [&](const DiagramScene& scene, const char* name) {
        EXPECT_EQ(scene.name, name);
        EXPECT_EQ(scene.size, size);
        EXPECT_TRUE(scene.nodes.empty() && scene.edges.empty() && scene.labels.empty()) << name;
        EXPECT_FALSE(scene.title || scene.accessibilityTitle || scene.accessibilityDescription);
    };
    check(DiagramScene::from(FlowchartLayout{size, {}, {}, {}}, tenPerByte), "flowchart");
    check(DiagramScene::from(StateLayout{size, {}, {}, {}}, tenPerByte), "state");
    check(DiagramScene::from(ClassLayout{size, {}, {}}, tenPerByte), "class");
    check(DiagramScene::from(ERLayout{size, {}, {}}, tenPerByte), "er");
    check(DiagramScene::from(RequirementLayout{size, {}, {}}, tenPerByte), "requirement");
    check(DiagramScene::from(C4Layout{size, std::nullopt, {}, {}}, tenPerByte), "c4");
    check(DiagramScene::from(ArchitectureLayout{size, {}, {}, {}}, tenPerByte), "architecture");
    check(DiagramScene::from(BlockLayout{size, {}, {}}, tenPerByte), "block");
    check(DiagramScene::from(SequenceLayout{size, {}, 0, {}, {}, {}, {}, {}}, tenPerByte),
          "sequence");
    check(DiagramScene::from(ZenUMLLayout{size, "T", {}, {}}, tenPerByte), "zenuml");
    check(DiagramScene::from(GitGraphLayout{size, {}, {}, {}}, tenPerByte), "gitgraph");
    check(DiagramScene::from(MindmapLayout{size, {}, {}}, tenPerByte), "mindmap");
    check(DiagramScene::from(KanbanLayout{size, {}, {}}, tenPerByte), "kanban");
}

TEST(GraphSceneBuilders, FlowchartContainersFirstEdgeLabelsThenTitles) {
    FlowchartLayout layout;
    layout.size = {300, 200};
    layout.containers = {{"sg1", "Build", {10, 10, 200, 100}, 0}, {"sg2", "", {20, 30, 50, 50}, 1}};
    layout.nodes = {{"A", "Alpha", Flowchart::NodeShape::rectangle, {30, 40, 40, 20}},
                    {"B", "Beta", Flowchart::NodeShape::circle, {30, 140, 40, 40}}};
    layout.edges = {
        {{50, 60}, {50, 140}, std::nullopt, "go", false, true, false, Point{60, 100}},
        {{50, 60}, {50, 140}, Route{{50, 60}, {90, 60}, {90, 140}}, "", false, true, false},
        {{10, 0}, {30, 40}, std::nullopt, "mid", false, true, false},
        {{0, 0}, {1, 1}, std::nullopt, std::nullopt, false, false, false},
    };
    const DiagramScene scene = DiagramScene::from(layout, tenPerByte);
    EXPECT_EQ(nodeIds(scene), (Strings{"Build", "sg2", "A", "B"}));
    EXPECT_TRUE(scene.nodes[0].isContainer && scene.nodes[1].isContainer);
    EXPECT_FALSE(scene.nodes[2].isContainer);
    ASSERT_EQ(scene.edges.size(), 4u);
    EXPECT_EQ(scene.edges[1].polyline, (Route{{50, 60}, {90, 60}, {90, 140}}));
    EXPECT_EQ(scene.edges[1].label, "");  // an empty label is kept on the edge
    EXPECT_EQ(scene.edges[3].label, std::nullopt);

    EXPECT_EQ(labelTexts(scene), (Strings{"go", "mid", "Build"}));
    // On the layout's label point, else the middle of start and end.
    EXPECT_EQ(scene.labels[0],
              (DiagramScene::Label{"go", {50, 93, 20, 14}, std::int64_t{0}, true}));
    EXPECT_EQ(scene.labels[1],
              (DiagramScene::Label{"mid", {5, 13, 30, 14}, std::int64_t{2}, true}));
    // A container title: 13 high, 4 below the top, centred.
    EXPECT_EQ(scene.labels[2],
              (DiagramScene::Label{"Build", {85, 14, 50, 13}, std::nullopt, true}));
}

TEST(GraphSceneBuilders, StateNodesBeforeContainersAndShortRoutesBecomeStraight) {
    StateLayout layout;
    layout.size = {200, 200};
    layout.nodes = {{"[*]", "", StateLayout::NodeKind::start, {0, 0, 10, 10}},
                    {"Idle", "Idle", StateLayout::NodeKind::simple, {40, 40, 40, 20}}};
    layout.containers = {{"Busy", {100, 100, 80, 80}, 22, 0}, {"", {0, 150, 10, 10}, 22, 1}};
    layout.edges = {{{0, 0}, {0, 100}, {{0, 0}}, "t", std::nullopt},
                    {{0, 0}, {0, 100}, {{0, 0}, {0, 40}}, "u", Point{5, 5}}};
    const DiagramScene scene = DiagramScene::from(layout, tenPerByte);
    EXPECT_EQ(nodeIds(scene), (Strings{"[*]", "Idle", "Busy", ""}));
    EXPECT_EQ(scene.edges[0].polyline, (Route{{0, 0}, {0, 100}}));
    // The label of the straightened route sits at its middle.
    EXPECT_EQ(scene.labels[0].frame, (Rect{-5, 43, 10, 14}));
    EXPECT_EQ(scene.labels[1].frame, (Rect{0, -2, 10, 14}));
    // The composite title is centred in its title band and has no plate.
    EXPECT_EQ(scene.labels[2],
              (DiagramScene::Label{"Busy", {120, 104, 40, 14}, std::nullopt, false}));
    EXPECT_EQ(scene.labels.size(), 3u);
}

TEST(GraphSceneBuilders, EmptyEdgeLabelsStayOrBecomeAbsentByKind) {
    const Route route{{0, 0}, {100, 0}};
    const DiagramScene klass = DiagramScene::from(
        ClassLayout{{100, 100}, {}, {{{}, {}, route, {}, "", std::nullopt}}}, tenPerByte);
    EXPECT_EQ(klass.edges[0].label, "");
    EXPECT_TRUE(klass.labels.empty());

    ERLayout er{{100, 100}, {{"CUSTOMER", {}, {0, 0, 10, 10}, 0, 0}}, {}};
    er.edges.push_back({{}, {}, route, {}, {}, "", false, std::nullopt});
    er.edges.push_back({{}, {}, route, {}, {}, "places", false, std::nullopt});
    const DiagramScene erScene = DiagramScene::from(er, tenPerByte);
    EXPECT_EQ(nodeIds(erScene), (Strings{"CUSTOMER"}));
    EXPECT_EQ(erScene.edges[0].label, std::nullopt);
    EXPECT_EQ(erScene.edges[1].label, "places");
    ASSERT_EQ(erScene.labels.size(), 1u);
    EXPECT_EQ(erScene.labels[0].anchorEdge, 1);
    EXPECT_EQ(erScene.labels[0].frame, (Rect{20, -7, 60, 14}));  // the route's middle

    const DiagramScene block = DiagramScene::from(
        BlockLayout{{100, 100}, {}, {{route, ""}, {{{5, 5}}, "lone"}, {route, "ok"}}}, tenPerByte);
    EXPECT_EQ(block.edges[0].label, "");
    // A route without two points gives its label no place.
    EXPECT_EQ(labelTexts(block), (Strings{"ok"}));
    EXPECT_EQ(block.labels[0].anchorEdge, 2);
}

TEST(GraphSceneBuilders, RequirementLabelsAreHeldInsideTheCanvas) {
    RequirementLayout layout{{100, 50}, {}, {}};
    layout.edges = {{{{90, 48}, {100, 48}}, "traces", {95, 48}},  // would stick out right, down
                    {{{0, 0}, {0, 2}}, "satisfies", {0, 1}},      // left and up
                    {{{0, 20}, {10, 20}}, "a label wider than the canvas", {5, 20}},
                    {{{0, 20}, {10, 20}}, "", {5, 20}}};
    const DiagramScene scene = DiagramScene::from(layout, tenPerByte);
    ASSERT_EQ(scene.labels.size(), 3u);
    EXPECT_EQ(scene.labels[0].frame, (Rect{40, 36, 60, 14}));
    EXPECT_EQ(scene.labels[1].frame, (Rect{0, 0, 90, 14}));
    EXPECT_EQ(scene.labels[2].frame.x, 0);
    EXPECT_EQ(scene.edges[3].label, std::nullopt);
}

TEST(GraphSceneBuilders, C4AndArchitectureIds) {
    C4Layout c4{{400, 300}, "Shop", {}, {}};
    c4.boxes.push_back({{0, 0, 176, 80}, "«Person»", {"Web", "buyer"}, {}, true, false, 0});
    c4.boxes.push_back({{200, 0, 176, 80}, "«System»", {}, {}, false, false, 1});
    c4.edges.push_back({{{0, 0}, {10, 0}}, "Uses", {3, 50}});
    c4.edges.push_back({{{0, 0}, {10, 0}}, std::nullopt, {3, 50}});
    const DiagramScene c4Scene = DiagramScene::from(c4, tenPerByte);
    EXPECT_EQ(nodeIds(c4Scene), (Strings{"Web buyer", "«System» #1"}));
    ASSERT_EQ(c4Scene.labels.size(), 1u);
    // Near the left edge the label starts 1 inside the canvas.
    EXPECT_EQ(c4Scene.labels[0],
              (DiagramScene::Label{"Uses", {1, 43, 40, 14}, std::int64_t{0}, true}));

    ArchitectureLayout arch{{500, 400}, {}, {}, {}};
    arch.groups = {{{0, 0, 200, 200}, {10, 20}, "Core", "server", 0},
                   {{0, 0, 200, 200}, {10, 20}, "", "", 1},
                   {{0, 0, 200, 200}, {10, 20}, "Data", "", 2}};
    arch.services = {{{0, 0, 16, 16}, "", "", false, 0},
                     {{0, 0, 16, 16}, "hub", "", true, 0},
                     {{0, 0, 16, 16}, "API", "", false, 0}};
    arch.edges = {{{{0, 0}, {5, 5}}, true}};
    const DiagramScene archScene = DiagramScene::from(arch, tenPerByte);
    EXPECT_EQ(nodeIds(archScene),
              (Strings{"Core", "group#1", "Data", "service#0", "junction#1", "API"}));
    EXPECT_EQ(archScene.edges[0].label, std::nullopt);
    ASSERT_EQ(archScene.labels.size(), 2u);
    EXPECT_EQ(archScene.labels[0].frame, (Rect{24, 13, 40, 14}));  // after the icon
    EXPECT_EQ(archScene.labels[1].frame, (Rect{10, 13, 40, 14}));
    EXPECT_FALSE(archScene.labels[0].backed);
}

TEST(GraphSceneBuilders, SequenceNodesEdgesAndLabels) {
    SequenceLayout layout;
    layout.size = {400, 300};
    layout.heads = {{"Alice", {0, 0, 60, 30}, false, "participant"},
                    {"Bob", {100, 0, 60, 30}, true, "actor"},
                    {"DB", {200, 0, 60, 30}, false, "database"}};
    layout.notes = {{"remember", {10, 200, 50, 20}}};
    layout.frames = {{"alt", "ok", {5, 50, 300, 100}, {{90, "else"}, {120, std::nullopt}}},
                     {"rect", std::nullopt, {5, 160, 300, 20}, {}}};
    layout.bars = {{130, 1, 60, 62}};
    layout.boxBands = {{"Team", {0, 0, 170, 290}, 0}};
    layout.arrows = {
        {30, 130, 80, "Hi<br>there", false, false, {}, 1},
        {130, 130, 100, "self", false, true, {}, std::nullopt},
        {130, 30, 140, "", true, false, {}, 12},
    };
    const DiagramScene scene = DiagramScene::from(layout, tenPerByte);
    EXPECT_EQ(nodeIds(scene), (Strings{"Alice", "Bob", "DB", "note: remember", "alt: ok",
                                       "rect: ", "box: Team", "bar#0"}));
    EXPECT_EQ(scene.nodes[0].frame.height, 30);
    EXPECT_EQ(scene.nodes[1].frame.height, 44);  // actors and non-participants are taller
    EXPECT_EQ(scene.nodes[2].frame.height, 44);
    EXPECT_TRUE(scene.nodes[4].isContainer && scene.nodes[5].isContainer &&
                scene.nodes[6].isContainer);
    EXPECT_EQ(scene.nodes[7].frame, (Rect{130, 60, 8, 6}));

    EXPECT_EQ(scene.edges[0].polyline, (Route{{30, 80}, {130, 80}}));
    EXPECT_EQ(scene.edges[1].polyline, (Route{{130, 100}, {130, 100}, {130, 112}, {130, 112}}));
    EXPECT_EQ(scene.edges[2].label, std::nullopt);

    EXPECT_EQ(labelTexts(scene),
              (Strings{"Hi<br>there", "self", "1", "12", "alt", "[ok]", "[else]", "Team"}));
    // Two lines: one line's height more, grown upwards; as wide as the wider line.
    EXPECT_EQ(scene.labels[0],
              (DiagramScene::Label{"Hi<br>there", {55, 51, 50, 26}, std::int64_t{0}, false}));
    EXPECT_EQ(scene.labels[1].frame, (Rect{138, 99, 40, 14}));
    EXPECT_EQ(scene.labels[2], (DiagramScene::Label{"1", {34, 63, 18, 12}, std::int64_t{0}, true}));
    // A right-to-left arrow's number ends 4 left of where it starts.
    EXPECT_EQ(scene.labels[3].frame, (Rect{98, 123, 28, 12}));
    EXPECT_EQ(scene.labels[4].frame, (Rect{10, 51, 30, 13}));
    EXPECT_EQ(scene.labels[5].frame, (Rect{55, 51, 40, 13}));
    EXPECT_EQ(scene.labels[6],
              (DiagramScene::Label{"[else]", {122, 83, 66, 14}, std::nullopt, true}));
    EXPECT_EQ(scene.labels[7].frame, (Rect{65, 2, 40, 14}));
}

TEST(GraphSceneBuilders, ZenUMLGitGraphMindmapAndKanban) {
    ZenUMLLayout zen{{300, 200}, std::nullopt, {}, {}};
    zen.participants = {{{0, 0, 60, 30}, "A", std::nullopt, 30, 30, 190, 0}};
    zen.arrows = {{30, 130, 60, "call", false, 0},
                  {30, 56, 90, "me", true, 18},
                  {30, 130, 120, "", false, 0}};
    const DiagramScene zenScene = DiagramScene::from(zen, tenPerByte);
    EXPECT_EQ(zenScene.edges[1].polyline, (Route{{30, 90}, {56, 90}, {56, 108}, {30, 108}}));
    EXPECT_EQ(zenScene.edges[2].label, std::nullopt);
    ASSERT_EQ(zenScene.labels.size(), 2u);
    EXPECT_EQ(zenScene.labels[0],
              (DiagramScene::Label{"call", {60, 51, 40, 14}, std::int64_t{0}, false}));
    EXPECT_EQ(zenScene.labels[1].frame, (Rect{64, 83, 20, 14}));

    GitGraphLayout git{{300, 100}, {}, {}, {}};
    git.commits = {{{50, 50}, 0, "c1", "v-one", Point{50, 70}, "v1.0", false},
                   {{90, 50}, 0, "c2", "lost", std::nullopt, std::nullopt, false}};
    git.edges = {{{50, 50}, {90, 50}, 0}};
    git.laneLabels = {{"main", {4, 50}, 0}};
    const DiagramScene gitScene = DiagramScene::from(git, tenPerByte);
    EXPECT_EQ(gitScene.nodes[0].frame, (Rect{43, 43, 14, 14}));
    EXPECT_EQ(labelTexts(gitScene), (Strings{"main", "v-one", "v1.0"}));
    EXPECT_EQ(gitScene.labels[0].frame, (Rect{4, 43, 40, 14}));
    EXPECT_EQ(gitScene.labels[2].frame, (Rect{30, 25, 40, 14}));  // 25 above the centre

    MindmapLayout mind{{100, 100},
                       {{"root", {0, 0, 10, 10}, 0, 0}, {"leaf", {20, 0, 10, 10}, 1, 0}},
                       {{{10, 5}, {20, 5}, 0}}};
    const DiagramScene mindScene = DiagramScene::from(mind, tenPerByte);
    EXPECT_EQ(nodeIds(mindScene), (Strings{"root#0", "leaf#1"}));
    EXPECT_EQ(mindScene.edges[0].polyline, (Route{{10, 5}, {20, 5}}));
    EXPECT_TRUE(mindScene.labels.empty());

    KanbanLayout board{{100, 100}, {{"Todo", {0, 0, 50, 20}, 0}}, {}};
    board.cards = {{{"Write", "tests"}, std::nullopt, {0, 30, 50, 40}, 0},
                   {{"Ship"}, "", {0, 80, 50, 20}, 0},
                   {{"Fix"}, "T-1", {0, 80, 50, 20}, 0}};
    const DiagramScene boardScene = DiagramScene::from(board, tenPerByte);
    EXPECT_EQ(nodeIds(boardScene), (Strings{"Todo", "Write tests", "", "T-1"}));
    EXPECT_TRUE(boardScene.nodes[0].isContainer);
    EXPECT_TRUE(boardScene.edges.empty() && boardScene.labels.empty());
}

}  // namespace
}  // namespace coralith
