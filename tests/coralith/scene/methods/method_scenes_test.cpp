// Cynefin, event modelling, Ishikawa, Venn and Wardley map scenes.
#include <gtest/gtest.h>

#include <numbers>

#include "coralith/scene/methods/method_scenes.h"
#include "tests/coralith/scene/kind_scene_fixtures.h"

namespace coralith {
namespace {

using namespace coralith::testing;
using Weight = RenderScene::FontWeight;
const DiagramColor kPlate = kCanvas.withAlpha(0.88);

RenderTheme overbrightTheme() {
    RenderTheme theme = lightTheme();
    DiagramColor overbright;
    overbright.red = 1.5;
    theme.palette = {overbright};
    return theme;
}

TEST(CynefinSceneTest, PanelsWithTextsThenTheDiscThenTransitions) {
    CynefinLayout layout;
    layout.size = {400, 400};
    layout.title = "";  // present though empty: still drawn
    CynefinLayout::Quadrant complex{"complex",         "Complex", "Sonde",
                                    {0, 30, 200, 180}, 1,         {{"", {50, 100}}}};
    layout.quadrants = {complex};
    layout.center =
        CynefinLayout::Quadrant{"confusion", "", "", {150, 150, 100, 100}, 0, {{"?", {200, 220}}}};
    layout.transitions = {{{10, 10}, {60, 60}, std::nullopt, {0, 0}},
                          {{60, 60}, {90, 90}, "vai", {75, 75}}};
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "T R T T T E T T T L L T");
    EXPECT_EQ(textAt(scene, 0).center, (Point{200, 16}));
    EXPECT_EQ(textAt(scene, 0).fontSize, 13);
    EXPECT_EQ(*shapeAt(scene, 1).fill, kGreen.withAlpha(0.14));
    EXPECT_EQ(*shapeAt(scene, 1).stroke, (RenderScene::Stroke{kHairline, 1}));
    EXPECT_EQ(textAt(scene, 2).center, (Point{100, 48}));
    EXPECT_EQ(textAt(scene, 3).center, (Point{100, 64}));
    EXPECT_EQ(textAt(scene, 4).fontSize, 10.5);
    EXPECT_EQ(*shapeAt(scene, 5).fill, kCanvas);
    EXPECT_EQ(*shapeAt(scene, 5).stroke, (RenderScene::Stroke{kInk.withAlpha(0.5), 1.2}));
    EXPECT_EQ(textAt(scene, 6).center, (Point{200, 190}));
    EXPECT_EQ(textAt(scene, 7).center, (Point{200, 205}));
    EXPECT_EQ(textAt(scene, 8).fontSize, 8.5);
    const auto& arrow = element<RenderScene::Polyline>(scene, 9);
    EXPECT_TRUE(arrow.endArrow);
    EXPECT_FALSE(arrow.startArrow);
    EXPECT_EQ(arrow.stroke, (RenderScene::Stroke{kAccent, 1.4}));
    EXPECT_EQ(*textAt(scene, 11).backing, kPlate);
    EXPECT_FALSE(textAt(scene, 2).backing);
}

TEST(EventModelingSceneTest, EverySecondLaneShadedConnectorsThenFrames) {
    const RenderTheme theme = overbrightTheme();
    EventModelingLayout layout;
    layout.size = {400, 300};
    layout.lanes = {{"UI", {0, 0, 400, 80}}, {"", {0, 80, 400, 80}}, {"Events", {0, 160, 400, 80}}};
    layout.connectors = {{{10, 10}}, {{100, 40}, {100, 120}}};
    layout.frames = {{"", "event", {50, 170, 80, 40}, 0}};
    const RenderScene scene = renderScene(layout, theme, halfEmPerByte);
    EXPECT_EQ(codes(scene), "R T R T R T L R T");
    EXPECT_FALSE(shapeAt(scene, 0).fill);
    EXPECT_EQ(*shapeAt(scene, 2).fill, kHairline.withAlpha(0.05));
    EXPECT_FALSE(shapeAt(scene, 4).fill);
    EXPECT_EQ(*shapeAt(scene, 4).stroke, (RenderScene::Stroke{kHairline, 1}));
    EXPECT_EQ(textAt(scene, 1).center, (Point{6 + 4.5, 10}));
    EXPECT_EQ(textAt(scene, 3).string, "");  // an empty lane name keeps its element
    const auto& connector = element<RenderScene::Polyline>(scene, 6);
    EXPECT_TRUE(connector.endArrow);
    EXPECT_EQ(connector.stroke, (RenderScene::Stroke{kSecondary.withAlpha(0.6), 1.2}));
    EXPECT_EQ(*shapeAt(scene, 7).fill, DiagramColor(1, 0, 0, 0.22));
    EXPECT_EQ(shapeAt(scene, 7).stroke->color.red, 1.5);  // the outline as returned
    EXPECT_EQ(textAt(scene, 8).center, (Point{90, 190}));
}

TEST(IshikawaSceneTest, SpineHeadProblemThenRibsWithPlatedLabelsAndTwigs) {
    IshikawaLayout layout;
    layout.size = {400, 200};
    layout.spineStart = {10, 100};
    layout.spineEnd = {300, 100};
    layout.headFrame = {300, 80, 90, 40};
    layout.problem = "Atraso";
    EXPECT_EQ(codes(renderScene(layout, lightTheme(), halfEmPerByte)), "L R T");
    IshikawaLayout::Rib rib{"Pessoas", {200, 100}, {150, 30}, {150, 20}, true, 1, {}};
    IshikawaLayout::Rib twigged = rib;
    twigged.twigs = {{{170, 60}, {186, 60}, "", {200, 60}}};
    layout.ribs = {rib, twigged};
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "L R T L T L T L T");
    EXPECT_TRUE(element<RenderScene::Polyline>(scene, 0).endArrow);
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 0).stroke, (RenderScene::Stroke{kInk, 2}));
    EXPECT_EQ(*shapeAt(scene, 1).fill, kAccent.withAlpha(0.16));
    EXPECT_EQ(*shapeAt(scene, 1).stroke, (RenderScene::Stroke{kAccent, 1.4}));
    EXPECT_EQ(textAt(scene, 2).center, (Point{345, 100}));
    EXPECT_FALSE(textAt(scene, 2).backing);
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 3).stroke, (RenderScene::Stroke{kGreen, 1.6}));
    EXPECT_EQ(*textAt(scene, 4).backing, kPlate);
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 7).stroke, (RenderScene::Stroke{kHairline, 1}));
    EXPECT_EQ(textAt(scene, 8).string, "");
    EXPECT_EQ(textAt(scene, 8).color, kSecondary);
    EXPECT_EQ(*textAt(scene, 8).backing, kPlate);
}

TEST(VennSceneTest, AllFillsBeforeAllRimsThenNamesThenRegionLabels) {
    const RenderTheme theme = overbrightTheme();
    VennLayout layout;
    layout.size = {300, 200};
    layout.circles = {{"a", "A", {100, 100}, 60, 0, {80, 40}},
                      {"b", std::nullopt, {160, 100}, 60, 0, {180, 40}},
                      {"c", "", {130, 150}, 40, 0, {130, 190}}};
    layout.regionLabels = {{"", {130, 100}}};
    const RenderScene scene = renderScene(layout, theme, halfEmPerByte);
    EXPECT_EQ(codes(scene), "E E E E E E T T");
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 0).rect, (Rect{40, 40, 120, 120}));
    EXPECT_EQ(*shapeAt(scene, 0).fill, DiagramColor(1, 0, 0, 0.26));
    EXPECT_FALSE(shapeAt(scene, 3).fill);
    EXPECT_EQ(shapeAt(scene, 3).stroke->color.red, 1.5);
    EXPECT_EQ(shapeAt(scene, 3).stroke->width, 1.5);
    EXPECT_EQ(textAt(scene, 6).string, "A");
    EXPECT_EQ(textAt(scene, 6).weight, Weight::semibold);
    EXPECT_EQ(*textAt(scene, 6).backing, kPlate);
    EXPECT_EQ(textAt(scene, 7).color, kSecondary);
    layout.circles.clear();
    EXPECT_EQ(codes(renderScene(layout, theme, halfEmPerByte)), "T");
}

WardleyLayout wardleyMap() {
    WardleyLayout layout;
    layout.size = {500, 400};
    layout.plotFrame = {40, 40, 400, 300};
    return layout;
}

TEST(WardleySceneTest, AnEmptyMapIsItsFrameAndTheTurnedAxisCaption) {
    const RenderScene scene = renderScene(wardleyMap(), lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "R T");
    EXPECT_EQ(textAt(scene, 1).string, "Value Chain");
    EXPECT_EQ(textAt(scene, 1).center, (Point{28, 190}));
    EXPECT_EQ(textAt(scene, 1).rotation, -std::numbers::pi / 2);
    WardleyLayout titled = wardleyMap();
    titled.title = "";
    titled.bands = {{40, "Genesis"}};
    EXPECT_EQ(codes(renderScene(titled, lightTheme(), halfEmPerByte)), "T R T T");
}

TEST(WardleySceneTest, DividersNamesLinksEvolutionsComponentsAndNotes) {
    WardleyLayout layout = wardleyMap();
    layout.bands = {{40, "Genesis"}, {140, "Custom"}, {240, "Product"}, {340, "Commodity"}};
    layout.links = {{{100, 100}, {200, 200}, false}, {{100, 100}, {300, 200}, true}};
    layout.evolves = {{{200, 200}, {300, 200}}};
    layout.nodes = {{"Cliente", {100, 100}, true, false, std::nullopt, {110, 90, 50, 14}},
                    {"Chá", {200, 200}, false, true, "build", {214, 190, 60, 14}}};
    layout.notes = {{"nota", {400, 60}}};
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "R L L L T T T T T L L L E E R T E L R T T");
    const auto& divider = element<RenderScene::Polyline>(scene, 1);
    EXPECT_EQ(divider.points, (std::vector<Point>{{140, 40}, {140, 340}}));
    EXPECT_TRUE(divider.stroke.dashed);
    EXPECT_EQ(textAt(scene, 4).center, (Point{44 + 15.75, 350}));
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 9).stroke,
              (RenderScene::Stroke{kSecondary.withAlpha(0.55), 1}));
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 10).stroke, (RenderScene::Stroke{kAccent, 2}));
    const auto& evolution = element<RenderScene::Polyline>(scene, 11);
    EXPECT_TRUE(evolution.stroke.dashed);
    EXPECT_TRUE(evolution.endArrow);
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 12).rect, (Rect{296, 196, 8, 8}));
    EXPECT_EQ(*shapeAt(scene, 12).fill, kCanvas);
    // An anchor: hollow marker, plate, semibold label.
    EXPECT_EQ(*shapeAt(scene, 13).stroke, (RenderScene::Stroke{kInk, 1.4}));
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 14).rect, (Rect{108, 89, 54, 16}));
    EXPECT_EQ(*shapeAt(scene, 14).fill, kPlate);
    EXPECT_EQ(textAt(scene, 15).weight, Weight::semibold);
    EXPECT_EQ(textAt(scene, 15).center, (Point{110 + 36.75 / 2, 97}));
    // A component with inertia and a decorator.
    EXPECT_EQ(*shapeAt(scene, 16).fill, kAccent);
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 17).points,
              (std::vector<Point>{{209, 193}, {209, 207}}));
    EXPECT_EQ(textAt(scene, 19).string, "Chá (build)");
    EXPECT_EQ(textAt(scene, 19).weight, Weight::regular);
    EXPECT_EQ(*textAt(scene, 20).backing, kPlate);
}

}  // namespace
}  // namespace coralith
