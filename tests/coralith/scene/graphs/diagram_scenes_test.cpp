#include <gtest/gtest.h>

#include <numbers>

#include "coralith/scene/graphs/diagram_scenes.h"
#include "tests/coralith/scene/graphs/scene_test_support.h"

namespace coralith {
namespace {

using namespace coralith::testing;

RenderTheme darkWithoutPalette() {
    RenderTheme theme = kSceneTheme;
    theme.palette.clear();
    theme.prefersDark = true;
    return theme;
}

TEST(ArchitectureSceneTest, GroupsEdgesThenServicesWithFillsByAppearance) {
    ArchitectureLayout layout;
    layout.groups = {{{0, 0, 300, 200}, {10, 12}, "Web", "cloud", 1},
                     {{0, 220, 100, 50}, {10, 230}, "", "disk", 0}};
    layout.edges = {{{{0, 0}, {10, 0}}, true}, {{{5, 5}}, true}, {{}, true}};
    layout.services = {{{20, 40, 100, 54}, "App", "server", false, 0},
                       {{20, 100, 100, 54}, "", "", false, 0},
                       {{200, 100, 16, 16}, "hub", "", true, 0}};
    const RenderScene light = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(light.elements.size(), 3u + 1u + 3u + 3u + 2u + 3u);
    EXPECT_EQ(shapeAt(light, 0).fill, kSceneTheme.palette[1].withAlpha(0.08));
    EXPECT_EQ(textAt(light, 1).center, (Point{10 + 15, 12}));          // "cloud" 30 wide
    EXPECT_EQ(textAt(light, 2).center, (Point{10 + 30 + 6 + 9, 12}));  // then "Web"
    EXPECT_EQ(polylineAt(light, 4).points.size(), 2u);
    EXPECT_EQ(std::get<RenderScene::Polygon>(shapeAt(light, 5).path).points[0], (Point{10, 0}));
    EXPECT_EQ(polylineAt(light, 6).points.size(), 1u);  // one point: no arrowhead
    EXPECT_EQ(shapeAt(light, 7).fill, kSceneTheme.palette[0].withAlpha(0.14));
    EXPECT_EQ(textAt(light, 8).center, (Point{70, 62}));
    EXPECT_EQ(textAt(light, 9).center, (Point{70, 85}));
    EXPECT_EQ(textAt(light, 11).string, "");  // a service label is always written
    const Rect dot = pathAt<RenderScene::Ellipse>(light, 14).rect;
    EXPECT_NEAR(dot.x, 205.12, 1e-9);
    EXPECT_NEAR(dot.width, 5.76, 1e-9);
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(light, 13).rect, (Rect{200.75, 100.75, 14.5, 14.5}));

    const RenderScene dark = renderScene(layout, darkWithoutPalette(), sixPerByte);
    EXPECT_EQ(shapeAt(dark, 0).fill, kAccent.withAlpha(0.12));
    EXPECT_EQ(shapeAt(dark, 7).fill, kAccent.withAlpha(0.22));
}

TEST(BlockSceneTest, ShapesArrowsAndLabelsAlongTheRoute) {
    BlockLayout layout;
    layout.nodes = {{{0, 0, 60, 40}, "c", BlockDiagram::Shape::circle, 0},
                    {{0, 0, 60, 20}, "r", BlockDiagram::Shape::rounded, 1},
                    {{0, 0, 60, 50}, "R", BlockDiagram::Shape::rounded, 2},
                    {{0, 0, 60, 50}, "gap", BlockDiagram::Shape::space, 2}};
    layout.edges = {{{{0, 0}, {0, 30}, {10, 30}}, "ok"}, {{{1, 1}}, "lost"}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 3u + 2u + 2u + 2u + 1u);
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 0).rect, (Rect{10, 0, 40, 40}));
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 1).rect, (Rect{10.5, 0.5, 39, 39}));
    EXPECT_FALSE(shapeAt(scene, 0).stroke);
    EXPECT_EQ(shapeAt(scene, 0).fill->alpha, 0.13);
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 3).radius, 10);
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 5).radius, 16);
    EXPECT_EQ(textAt(scene, 9).center, (Point{0, 20}));  // half of 40 along the bend
    EXPECT_EQ(textAt(scene, 9).backing, kCanvas);
    EXPECT_EQ(shapeAt(renderScene(layout, darkWithoutPalette(), sixPerByte), 0).fill,
              kAccent.withAlpha(0.22));
}

TEST(C4SceneTest, BoxesLinesAndLabels) {
    C4Layout layout;
    layout.size = {400, 300};
    layout.title = "";
    layout.boxes = {{{100, 100, 176, 120},
                     "«Person»",
                     {"Customer", "of the shop"},
                     {"[web]", "Buys"},
                     true,
                     true,
                     0},
                    {{0, 0, 176, 60}, "«System»", {"Shop"}, {}, false, false, 1}};
    layout.edges = {{{{0, 0}, {0, 50}}, "Uses", {5, 25}}, {{{3, 3}}, "Lone", {3, 3}}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 2u + 7u + 3u + 2u);
    EXPECT_TRUE(shapeAt(scene, 2).stroke->dashed);
    EXPECT_EQ(shapeAt(scene, 2).fill, kSceneTheme.palette[0].withAlpha(0.06));
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 3).rect, (Rect{181, 92, 14, 14}));
    EXPECT_EQ(shapeAt(scene, 3).fill, kSceneTheme.palette[0].withAlpha(0.85));
    EXPECT_EQ(textAt(scene, 4).center, (Point{188, 116.5}));
    EXPECT_EQ(textAt(scene, 5).center.y, 134);
    EXPECT_EQ(textAt(scene, 6).center.y, 150);
    EXPECT_EQ(textAt(scene, 7).center.y, 100 + 26 + 32 + 4 + 6.5);
    EXPECT_EQ(textAt(scene, 8).center.y, 100 + 26 + 32 + 4 + 6.5 + 13);
    EXPECT_FALSE(shapeAt(scene, 9).stroke->dashed);
    EXPECT_EQ(textAt(scene, 11).center.y, 34);
    EXPECT_EQ(textAt(scene, 12).string, "Uses");
    EXPECT_EQ(textAt(scene, 13).string, "Lone");  // a label without a line is still drawn

    layout.title = "Shop";
    EXPECT_EQ(textAt(renderScene(layout, kSceneTheme, sixPerByte), 0).center, (Point{200, 14}));
}

TEST(RequirementSceneTest, CardsRulesAndRelationWords) {
    RequirementLayout layout;
    layout.boxes = {{{0, 0, 200, 100}, "«requirement»", "login", {"Id: 1", "Risk: high"}, false, 0},
                    {{0, 200, 200, 60}, "«element»", "portal", {}, true, 7}};
    layout.edges = {{{{0, 0}, {0, 30}, {40, 30}}, "satisfies", {5, 30}},
                    {{{0, 0}}, "traces", {0, 0}}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 1u + 6u + 4u + 1u);
    EXPECT_TRUE(polylineAt(scene, 0).endArrow);
    EXPECT_EQ(shapeAt(scene, 1).fill, kSceneTheme.palette[0].withAlpha(0.14));
    EXPECT_EQ(polylineAt(scene, 4).points, (Route{{11, 49}, {189, 49}}));
    EXPECT_EQ(polylineAt(scene, 4).stroke.color, kSceneTheme.hairline);
    EXPECT_EQ(textAt(scene, 5).center, (Point{11 + 15, 60.5}));
    EXPECT_EQ(textAt(scene, 6).center, (Point{11 + 30, 75.5}));
    EXPECT_EQ(shapeAt(scene, 7).fill, kSceneTheme.palette[1].withAlpha(0.1));
    EXPECT_EQ(textAt(scene, 11).center, (Point{5, 30}));
}

TEST(ZenUMLSceneTest, LifelinesMessagesThenParticipants) {
    ZenUMLLayout layout;
    layout.size = {300, 200};
    layout.participants = {{{0, 0, 80, 30}, "Client", "«Actor»", 40, 30, 190, 0},
                           {{150, 0, 80, 30}, "Store", std::nullopt, 190, 30, 190, 1}};
    layout.arrows = {{40, 190, 60, "save", false, 0},
                     {190, 216, 90, "check", true, 18},
                     {190, 40, 120, "", false, 0}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 2u + 5u + 5u);
    EXPECT_TRUE(polylineAt(scene, 0).stroke.dashed);
    EXPECT_EQ(textAt(scene, 3).center, (Point{115, 51}));
    EXPECT_EQ(textAt(scene, 3).backing, kCanvas);
    EXPECT_EQ(polylineAt(scene, 4).points, (Route{{190, 90}, {216, 90}, {216, 108}, {190, 108}}));
    EXPECT_TRUE(polylineAt(scene, 4).endArrow);
    EXPECT_EQ(textAt(scene, 5).center, (Point{216 + 6 + 15, 99}));
    EXPECT_FALSE(textAt(scene, 5).backing);
    EXPECT_EQ(textAt(scene, 8).center, (Point{40, 12}));
    EXPECT_EQ(textAt(scene, 9).center, (Point{40, 25}));
    EXPECT_EQ(textAt(scene, 11).center, (Point{190, 15}));
}

TEST(SwimlaneSceneTest, LanesWrapThePaletteAndNodesKeepFlowchartShapes) {
    SwimlaneLayout layout;
    for (int i = 0; i < 4; ++i)
        layout.lanes.push_back({i == 3 ? "" : "Lane", {0, 100.0 * i, 400, 100}});
    layout.edges = {{{{0, 0}, {10, 0}}, "no", true, std::nullopt},
                    {{{0, 0}, {0, 10}}, "yes", false, Point{5, 5}}};
    layout.nodes = {{"s", "", Flowchart::NodeShape::stadium, {0, 0, 80, 40}},
                    {"h", "H", Flowchart::NodeShape::hexagon, {0, 0, 80, 40}}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 7u + 3u + 4u);
    EXPECT_EQ(shapeAt(scene, 6).fill, kSceneTheme.palette[0].withAlpha(0.07));
    EXPECT_EQ(textAt(scene, 1).rotation, -std::numbers::pi / 2);
    EXPECT_EQ(textAt(scene, 1).center, (Point{12, 50}));
    EXPECT_TRUE(polylineAt(scene, 7).stroke.dashed);
    EXPECT_TRUE(polylineAt(scene, 7).endArrow);
    EXPECT_EQ(textAt(scene, 9).string, "yes");
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 10).radius, 20);
    EXPECT_EQ(textAt(scene, 11).string, "");
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 12).radius, 3);
}

}  // namespace
}  // namespace coralith
