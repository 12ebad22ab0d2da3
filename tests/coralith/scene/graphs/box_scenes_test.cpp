#include <gtest/gtest.h>

#include "coralith/scene/graphs/box_scenes.h"
#include "tests/coralith/scene/graphs/scene_test_support.h"

namespace coralith {
namespace {

using namespace coralith::testing;
using RelationKind = ClassDiagram::RelationKind;
using Card = ERDiagram::Cardinality;

ClassLayout::Edge classEdge(Route points, RelationKind kind,
                            std::optional<std::string> label = std::nullopt) {
    return {points.empty() ? Point{} : points.front(),
            points.empty() ? Point{} : points.back(),
            points,
            kind,
            std::move(label),
            std::nullopt};
}

TEST(ClassSceneTest, RelationLinesAndMarkersByKind) {
    ClassLayout layout;
    layout.size = {200, 100};
    layout.edges = {classEdge({{0, 50}, {100, 50}}, RelationKind::inheritance),
                    classEdge({{0, 0}, {50, 0}}, RelationKind::link, ""),
                    classEdge({{0, 10}, {50, 10}}, RelationKind::dependency, "uses"),
                    classEdge({{0, 20}, {50, 20}}, RelationKind::realization)};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    // Four lines; triangle; no mark for the link; arrowhead and label; triangle.
    ASSERT_EQ(scene.elements.size(), 8u);
    EXPECT_FALSE(polylineAt(scene, 0).stroke.dashed);
    EXPECT_FALSE(polylineAt(scene, 1).stroke.dashed);
    EXPECT_TRUE(polylineAt(scene, 2).stroke.dashed);
    EXPECT_TRUE(polylineAt(scene, 3).stroke.dashed);
    EXPECT_FALSE(polylineAt(scene, 0).endArrow);
    EXPECT_EQ(polylineAt(scene, 0).points.back(), (Point{100, 50}));  // drawn to its end

    const auto& triangle = pathAt<RenderScene::Polygon>(scene, 4).points;
    ASSERT_EQ(triangle.size(), 3u);
    expectNear(triangle[0], {97, 50});
    expectNear(triangle[1], {86, 56});
    expectNear(triangle[2], {86, 44});
    EXPECT_EQ(shapeAt(scene, 4).fill, kCanvas);
    const auto& head = shapeAt(scene, 5);
    EXPECT_FALSE(head.stroke);
    EXPECT_EQ(std::get<RenderScene::Polygon>(head.path).points[0], (Point{47, 10}));
    EXPECT_EQ(textAt(scene, 6).string, "uses");
    EXPECT_EQ(textAt(scene, 6).center, (Point{25, 10}));  // no anchor: half the route
    EXPECT_EQ(textAt(scene, 6).backing, kCanvas);
}

TEST(ClassSceneTest, MarkersAndDiamondsAimFromStartWhenTheRouteHasOnePoint) {
    ClassLayout layout;
    layout.edges = {{{0, 0}, {20, 0}, {{20, 0}}, RelationKind::composition, {}, {}},
                    {{0, 0}, {0, 20}, {{0, 10}, {0, 20}}, RelationKind::aggregation, {}, {}}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 4u);
    const auto& diamond = pathAt<RenderScene::Polygon>(scene, 2).points;
    expectNear(diamond[0], {17, 0});
    expectNear(diamond[2], {3, 0});
    EXPECT_EQ(shapeAt(scene, 2).fill, kInk.withAlpha(0.35));
    EXPECT_EQ(shapeAt(scene, 3).fill, kCanvas);
    expectNear(pathAt<RenderScene::Polygon>(scene, 3).points[2], {0, 3});
}

TEST(ClassSceneTest, CompartmentsOpenWithADividerAndRowsStartAtTheLeft) {
    ClassLayout layout;
    layout.boxes = {{"Empty", {}, {}, {0, 0, 100, 30}, 30, 16},
                    {"Dog", {}, {"+bark()", "+fetch()"}, {10, 100, 120, 70}, 30, 16}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 2u + 5u);
    EXPECT_EQ(textAt(scene, 3).center, (Point{70, 115}));
    EXPECT_EQ(polylineAt(scene, 4).points, (Route{{10, 130}, {130, 130}}));
    EXPECT_EQ(textAt(scene, 5).center, (Point{22 + 21, 143}));  // "+bark()" is 42 wide
    EXPECT_EQ(textAt(scene, 6).center, (Point{22 + 24, 159}));
    EXPECT_EQ(textAt(scene, 5).color, kSceneTheme.secondaryText);
}

TEST(ERSceneTest, CardinalityGlyphsAtBothEnds) {
    ERLayout layout;
    layout.edges = {
        {{0, 0}, {0, 100}, {{0, 0}, {0, 100}}, Card::one, Card::zeroOrMore, "", true, std::nullopt},
        {{0, 0}, {50, 0}, {{50, 0}}, Card::zeroOrOne, Card::oneOrMore, "has", false, std::nullopt}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 2u + 4u + 4u + 1u);
    EXPECT_FALSE(polylineAt(scene, 0).stroke.dashed);
    EXPECT_TRUE(polylineAt(scene, 1).stroke.dashed);

    const auto& bar1 = polylineAt(scene, 2).points;
    expectNear(bar1[0], {-4.5, 6});
    expectNear(bar1[1], {4.5, 6});
    expectNear(polylineAt(scene, 3).points[0], {-4.5, 9.5});
    EXPECT_EQ(polylineAt(scene, 3).stroke.width, 1.2);
    // zeroOrMore at (0, 100) looking up: the foot from 1 to 11 pt out, a ring at 15.
    const auto& foot = pathAt<RenderScene::Path>(scene, 4).verbs;
    ASSERT_EQ(foot.size(), 6u);
    expectNear(std::get<RenderScene::Move>(foot[0]).point, {0, 89});
    expectNear(std::get<RenderScene::Line>(foot[3]).point, {0, 99});
    const Rect ring = pathAt<RenderScene::Ellipse>(scene, 5).rect;
    EXPECT_NEAR(ring.midY(), 85, 1e-9);
    EXPECT_EQ(ring.width, 6);

    // One route point: the start glyph aims at `end`, the end glyph at `start`.
    expectNear(polylineAt(scene, 6).points[0], {11, 4.5});
    EXPECT_NEAR(pathAt<RenderScene::Ellipse>(scene, 7).rect.midX(), 5.5, 1e-9);
    expectNear(std::get<RenderScene::Move>(pathAt<RenderScene::Path>(scene, 8).verbs[0]).point,
               {39, 0});
    EXPECT_EQ(textAt(scene, 10).string, "has");
}

TEST(ERSceneTest, AttributeRowsWithTypeNameAndKeys) {
    ERLayout layout;
    ERDiagram::Attribute plain{"int", "age", {}};
    ERDiagram::Attribute keyed{
        "string", "id", {ERDiagram::Attribute::Key::primary, ERDiagram::Attribute::Key::foreign}};
    layout.boxes = {{"E", {}, {0, 0, 80, 30}, 30, 18},
                    {"USER", {plain, keyed}, {0, 100, 200, 80}, 30, 18}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 2u + 3u + 2u + 3u);
    EXPECT_EQ(polylineAt(scene, 4).points.front(), (Point{0, 130}));
    EXPECT_EQ(textAt(scene, 5).center, (Point{12 + 9, 144}));           // "int"
    EXPECT_EQ(textAt(scene, 6).center, (Point{12 + 18 + 8 + 9, 144}));  // "age"
    EXPECT_EQ(textAt(scene, 6).weight, RenderScene::FontWeight::medium);
    EXPECT_EQ(textAt(scene, 9).string, "PK,FK");
    EXPECT_EQ(textAt(scene, 9).center, (Point{200 - 10 - 15, 162}));
}

TEST(StateSceneTest, CompositesOuterFirstThenTransitionsThenStates) {
    StateLayout layout;
    layout.containers = {{"inner", {20, 20, 50, 50}, 20, 2},
                         {"", {0, 0, 200, 200}, 22, 0},
                         {"mid", {10, 10, 100, 100}, 20, 1}};
    layout.edges = {{{}, {}, {{0, 0}, {10, 0}}, "", std::nullopt},
                    {{}, {}, {{0, 0}, {0, 10}}, "go", Point{3, 4}}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 8u + 2u + 1u);
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 0).rect.width, 200);
    EXPECT_EQ(polylineAt(scene, 1).points.front(), (Point{0, 22}));  // divider, no title
    EXPECT_EQ(textAt(scene, 3).string, "mid");
    EXPECT_EQ(textAt(scene, 6).string, "inner");
    EXPECT_EQ(shapeAt(scene, 5).fill, shapeAt(scene, 0).fill);  // same wash at every depth
    EXPECT_TRUE(polylineAt(scene, 8).endArrow);
    EXPECT_FALSE(polylineAt(scene, 8).startArrow);
    EXPECT_EQ(polylineAt(scene, 8).points.back(), (Point{10, 0}));
    EXPECT_EQ(textAt(scene, 10).center, (Point{3, 4}));
}

TEST(StateSceneTest, StatesByKind) {
    using Kind = StateLayout::NodeKind;
    const std::pair<Kind, std::size_t> counts[] = {{Kind::simple, 2}, {Kind::start, 1},
                                                   {Kind::end, 2},    {Kind::choice, 1},
                                                   {Kind::fork, 1},   {Kind::join, 1}};
    for (const auto& [kind, count] : counts) {
        StateLayout layout;
        layout.nodes = {{"n", "label", kind, {0, 0, 20, 20}}};
        EXPECT_EQ(renderScene(layout, kSceneTheme, sixPerByte).elements.size(), count)
            << static_cast<int>(kind);
    }
    StateLayout layout;
    layout.nodes = {{"a", "", Kind::simple, {0, 0, 40, 20}}, {"z", "", Kind::end, {0, 0, 20, 20}}};
    const RenderScene scene = renderScene(layout, kSceneTheme, sixPerByte);
    ASSERT_EQ(scene.elements.size(), 3u);
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 1).rect, (Rect{1, 1, 18, 18}));
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 2).rect, (Rect{4.5, 4.5, 11, 11}));
}

}  // namespace
}  // namespace coralith
