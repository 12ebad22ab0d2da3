#include <gtest/gtest.h>

#include <numbers>
#include <variant>

#include "coralith/scene/held_scene.h"

namespace coralith {
namespace {

// Every character 6 wide at the regular weight and 8 at the semibold one, 10 high.
const TextMeasurer kMeasure(
    [](std::string_view text, double) {
        return Size{6.0 * static_cast<double>(text.size()), 10};
    },
    [](std::string_view text, double) {
        return Size{8.0 * static_cast<double>(text.size()), 10};
    });

RenderScene::Text text(std::string string, Point center, RenderScene::FontWeight weight,
                       double rotation = 0) {
    RenderScene::Text t;
    t.string = std::move(string);
    t.center = center;
    t.weight = weight;
    t.rotation = rotation;
    return t;
}

RenderScene sceneOf(std::vector<RenderScene::Element> elements) {
    RenderScene scene;
    scene.size = {100, 50};
    scene.elements = std::move(elements);
    return scene;
}

TEST(HeldSceneTest, TextsShapesAndLinesOnTheSurfaceLeaveItAsItIs) {
    const RenderScene scene = sceneOf({
        text("0123456789", {50, 25}, RenderScene::FontWeight::semibold),
        RenderScene::Shape{RenderScene::RoundedRect{{-0.4, 0, 100.4, 50}, 4}, std::nullopt,
                           std::nullopt},
        RenderScene::Polyline{{{0, 0}, {100, 50}}, {}, false, true},
    });
    EXPECT_EQ(heldScene(scene, kMeasure), scene);
}

TEST(HeldSceneTest, WhatReachesPastASideMovesTheElementsOrGrowsTheSurface) {
    using Weight = RenderScene::FontWeight;
    // 15 characters: 90 wide at the regular weight, 120 at the semibold one. Half a point
    // past a side counts as on it, so a move or growth is half a point short of 14 more.
    const std::string fifteen(15, 'x');
    const struct {
        const char* name;
        RenderScene::Text text;
        double dx, dy;
        Size size;
    } cases[] = {
        {"semibold past the left", text(fifteen, {50, 25}, Weight::semibold), 23.5, 0, {147, 50}},
        {"regular on it", text(fifteen, {50, 25}, Weight::regular), 0, 0, {100, 50}},
        {"past the right", text(fifteen, {90, 25}, Weight::regular), 0, 0, {148.5, 50}},
        {"a plate past the top",
         [&] {
             auto t = text("x", {50, 6}, Weight::regular);
             t.backing = DiagramColor{};
             return t;
         }(),
         0,
         15.5,
         {100, 65.5}},
        {"far past the bound",
         text(fifteen, {6000, 25}, Weight::regular),
         0,
         0,
         {6045 + 14 - 0.5, 50}},
        {"turned upright past the top and bottom",
         text(fifteen, {20, 25}, Weight::regular, -std::numbers::pi / 2),
         0,
         33.5,
         {100, 117}},
    };
    for (const auto& c : cases) {
        const RenderScene scene =
            sceneOf({c.text, RenderScene::Polyline{{{10, 10}, {20, 20}}, {}, false, false}});
        const RenderScene held = heldScene(scene, kMeasure);
        EXPECT_NEAR(held.size.width, c.size.width, 1e-9) << c.name;
        EXPECT_NEAR(held.size.height, c.size.height, 1e-9) << c.name;
        const auto& moved = std::get<RenderScene::Text>(held.elements[0]);
        EXPECT_NEAR(moved.center.x, c.text.center.x + c.dx, 1e-9) << c.name;
        EXPECT_NEAR(moved.center.y, c.text.center.y + c.dy, 1e-9) << c.name;
        const auto& line = std::get<RenderScene::Polyline>(held.elements[1]);
        EXPECT_NEAR(line.points[0].x, 10 + c.dx, 1e-9) << c.name;
        EXPECT_NEAR(line.points[0].y, 10 + c.dy, 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace coralith
