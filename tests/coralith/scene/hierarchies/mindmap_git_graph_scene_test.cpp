// Mind map and git graph scenes, and the cubic curve both draw with.
#include <gtest/gtest.h>

#include "coralith/scene/hierarchies/cubic_quads.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "tests/coralith/scene/kind_scene_fixtures.h"

namespace coralith {
namespace {

using namespace coralith::testing;

// A palette colour with a channel past 1 shows where a builder clamps and where it does not.
RenderTheme overbrightTheme() {
    RenderTheme theme = lightTheme();
    DiagramColor overbright;
    overbright.red = 1.5;
    overbright.green = 0.5;
    overbright.blue = 0.25;
    overbright.alpha = 1;
    theme.palette = {overbright};
    return theme;
}

std::vector<RenderScene::PathVerb> pathFrom(Point from, Point c1, Point c2, Point to) {
    std::vector<RenderScene::PathVerb> verbs{RenderScene::Move{from}};
    for (const auto& verb : scene_curves::cubicQuads(from, c1, c2, to)) {
        verbs.push_back(verb);
    }
    return verbs;
}

TEST(CubicQuadsTest, ControlsAreTangentCornersOrMidpointsWhenTangentsAreParallel) {
    // Straight: every tangent is parallel, so every control is its piece's midpoint.
    const auto straight = scene_curves::cubicQuads({0, 50}, {50, 50}, {50, 50}, {100, 50});
    for (const auto& verb : straight) {
        const auto& quad = std::get<RenderScene::Quad>(verb);
        EXPECT_EQ(quad.control.y, 50);
    }
    const auto& first = std::get<RenderScene::Quad>(straight[0]);
    EXPECT_DOUBLE_EQ(first.control.x, first.to.x / 2);
    const auto& last = std::get<RenderScene::Quad>(straight[3]);
    EXPECT_EQ(last.to, (Point{100, 50}));  // ends exactly at the curve's end
}

TEST(MindmapSceneTest, EdgesLeaveRightwardWithAtLeastEightPointsOfHandle) {
    MindmapLayout layout;
    layout.size = {300, 200};
    layout.edges = {{{100, 50}, {200, 90}, 0},   // half distance 50
                    {{100, 50}, {116, 90}, 0},   // half distance exactly 8
                    {{100, 50}, {60, 120}, 0}};  // to the left
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "P P P");
    EXPECT_EQ(pathAt<RenderScene::Path>(scene, 0).verbs,
              pathFrom({100, 50}, {150, 50}, {150, 90}, {200, 90}));
    EXPECT_EQ(pathAt<RenderScene::Path>(scene, 1).verbs,
              pathFrom({100, 50}, {108, 50}, {108, 90}, {116, 90}));
    EXPECT_EQ(pathAt<RenderScene::Path>(scene, 2).verbs,
              pathFrom({100, 50}, {108, 50}, {52, 120}, {60, 120}));
    EXPECT_FALSE(shapeAt(scene, 0).fill);
    EXPECT_EQ(*shapeAt(scene, 0).stroke, (RenderScene::Stroke{kRed.withAlpha(0.55), 2}));
}

TEST(MindmapSceneTest, RootInSolidAccentOtherNodesTintedAndOutlined) {
    RenderTheme theme = overbrightTheme();
    theme.accent.alpha = 0.9;
    MindmapLayout layout;
    layout.nodes = {{"Raiz", {10, 10, 80, 30}, 0, 0}, {"", {120, 10, 60, 24}, 1, 0}};
    layout.edges = {{{90, 25}, {120, 22}, 0}};
    const RenderScene scene = renderScene(layout, theme, halfEmPerByte);
    EXPECT_EQ(codes(scene), "P R T R R T");
    EXPECT_EQ(shapeAt(scene, 0).stroke->color, DiagramColor(1, 0.5, 0.25, 0.55));  // clamped
    EXPECT_EQ(*shapeAt(scene, 1).fill, theme.accent);  // untouched, its alpha included
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 1).radius, 8);
    EXPECT_EQ(textAt(scene, 2).center, (Point{50, 25}));
    EXPECT_EQ(textAt(scene, 2).color, DiagramColor(1, 1, 1, 1));
    EXPECT_EQ(textAt(scene, 2).weight, RenderScene::FontWeight::semibold);
    EXPECT_EQ(*shapeAt(scene, 3).fill, DiagramColor(1, 0.5, 0.25, 0.16));
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 4).rect, (Rect{120.5, 10.5, 59, 23}));
    EXPECT_EQ(shapeAt(scene, 4).stroke->color, DiagramColor(1, 0.5, 0.25, 0.5));
    EXPECT_EQ(textAt(scene, 5).string, "");  // kept when empty
    EXPECT_EQ(textAt(scene, 5).color, kInk);
}

GitGraphLayout::Commit commit(Point center, int color = 0) {
    return {center, color, "c", std::nullopt, std::nullopt, std::nullopt, false};
}

TEST(GitGraphSceneTest, ConnectionsAreLinesWithinALaneAndSCurvesBetweenLanes) {
    GitGraphLayout layout;
    layout.size = {100, 60};
    layout.edges = {{{0, 0}, {40, 20}, 0},
                    {{0, 0}, {40, 0.49}, 0},
                    {{0, 0}, {40, 0.5}, 0},
                    {{40, 20}, {0, 0}, 0}};
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "P L P P");
    EXPECT_EQ(missingFromSvg(scene, {"<path d=\"M 0 0 Q 6.667 0 11.875 3.125 Q 15 5 20 10 Q 25 "
                                     "15 28.125 16.875 Q 33.333 20 40 20\" fill=\"none\" "
                                     "stroke=\"rgba(230, 51, 51, 0.8)\" stroke-width=\"2.5\"/>"}),
              "");
    // Right to left keeps the sign of the handle: it still runs from `from` to `to`.
    EXPECT_EQ(pathAt<RenderScene::Path>(scene, 3).verbs,
              pathFrom({40, 20}, {20, 20}, {20, 0}, {0, 0}));
}

// In a vertical graph a lane is a column: links within it are straight lines, links between
// columns leave and enter vertically, and a tag's badge stands left of its dot.
TEST(GitGraphSceneTest, VerticalGraphsCurveVerticallyAndTagBeside) {
    GitGraphLayout layout;
    layout.size = {100, 100};
    layout.vertical = true;
    layout.edges = {{{10, 0}, {10.4, 40}, 0}, {{0, 0}, {20, 40}, 0}};
    GitGraphLayout::Commit tagged = commit({60, 50});
    tagged.tag = "v1";
    layout.commits = {tagged};
    const RenderScene scene = renderScene(layout, lightTheme(), halfEmPerByte);
    EXPECT_EQ(codes(scene), "L P E R T");
    EXPECT_EQ(pathAt<RenderScene::Path>(scene, 1).verbs,
              pathFrom({0, 0}, {0, 20}, {20, 20}, {20, 40}));
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 3).rect, (Rect{33.5, 43.5, 16.5, 13}));
}

TEST(GitGraphSceneTest, LaneNamesDotsLabelsAndTagBadges) {
    const RenderTheme theme = overbrightTheme();
    GitGraphLayout layout;
    layout.size = {200, 100};
    layout.laneLabels = {{"main", {4, 50}, 0}};
    GitGraphLayout::Commit merge = commit({60, 50});
    merge.isMerge = true;
    merge.tag = "";
    GitGraphLayout::Commit plain = commit({100, 50});
    plain.label = "abc";  // a label without its centre is not drawn
    plain.tag = "v1";
    GitGraphLayout::Commit labelled = commit({140, 50});
    labelled.label = "fix";
    labelled.labelCenter = Point{140, 66};
    layout.commits = {merge, plain, labelled};
    layout.edges = {{{60, 50}, {100, 50}, 0}};
    const RenderScene scene = renderScene(layout, theme, halfEmPerByte);
    EXPECT_EQ(codes(scene), "L T E E R T E R T E T");
    EXPECT_EQ(element<RenderScene::Polyline>(scene, 0).stroke.color,
              DiagramColor(1, 0.5, 0.25, 0.8));  // connections clamp through withAlpha
    EXPECT_EQ(textAt(scene, 1).color.red, 1.5);  // lane names and dots do not
    EXPECT_EQ(textAt(scene, 1).center, (Point{4 + 10.5, 50}));
    EXPECT_EQ(shapeAt(scene, 2).fill->red, 1.5);
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 2).rect, (Rect{54.5, 44.5, 11, 11}));
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 3).rect, (Rect{57.5, 47.5, 5, 5}));
    EXPECT_EQ(*shapeAt(scene, 3).fill, kCanvas);
    // An empty tag still gets an 8-wide badge from 21 to 8 above the dot.
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 4).rect, (Rect{56, 29, 8, 13}));
    EXPECT_EQ(*shapeAt(scene, 4).fill, kAccent.withAlpha(0.16));
    EXPECT_EQ(textAt(scene, 5).center, (Point{60, 35.5}));
    EXPECT_EQ(textAt(scene, 5).weight, RenderScene::FontWeight::medium);
    EXPECT_EQ(pathAt<RenderScene::Ellipse>(scene, 6).rect, (Rect{93.5, 43.5, 13, 13}));
    EXPECT_EQ(pathAt<RenderScene::RoundedRect>(scene, 7).rect, (Rect{91.75, 29, 16.5, 13}));
    EXPECT_EQ(textAt(scene, 10).center, (Point{140, 66}));
    EXPECT_EQ(textAt(scene, 10).color, kSecondary);
}

}  // namespace
}  // namespace coralith
