#include "coralith/layout/methods/wardley_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

WardleyMap::Component component(std::string name, double visibility, double evolution) {
    return {std::move(name), visibility, evolution, false, false, std::nullopt};
}

TEST(WardleyLayout, PlotBandsAndMapping) {
    WardleyMap map;
    map.components = {component("top", 1, 0), component("bottom", 0, 1)};
    map.components[1].decorator = WardleyMap::Decorator::buy;
    map.links = {{"top", "bottom", true}, {"top", "ghost", false}};
    map.evolves = {{"top", 0.5}, {"ghost", 1}};
    const WardleyLayout result = DiagramLayoutEngine::layout(map, testing::fixedMetrics());
    EXPECT_EQ(result.plotFrame, (Rect{38, 14, 560, 400}));
    EXPECT_EQ(result.size, (Size{612, 448}));
    ASSERT_EQ(result.bands.size(), 4u);
    EXPECT_EQ(result.bands[3].x, 38 + 420);
    EXPECT_EQ(result.bands[2].name, "Product (+rental)");
    EXPECT_EQ(result.nodes[0].center, (Point{38, 14}));
    EXPECT_EQ(result.nodes[1].center, (Point{598, 414}));
    EXPECT_EQ(result.nodes[1].decorator, "buy");
    ASSERT_EQ(result.links.size(), 1u);
    EXPECT_TRUE(result.links[0].isFlow);
    ASSERT_EQ(result.evolves.size(), 1u);
    EXPECT_EQ(result.evolves[0].to, (Point{318, 14}));

    map.title = "T";
    const WardleyLayout titled = DiagramLayoutEngine::layout(map, testing::fixedMetrics());
    EXPECT_EQ(titled.plotFrame, (Rect{38, 40, 560, 400}));
    EXPECT_EQ(titled.size, (Size{612, 474}));
}

TEST(WardleyLayout, LabelCandidates) {
    WardleyMap lone;
    lone.components = {component("ab", 0.5, 0.5)};
    EXPECT_EQ(DiagramLayoutEngine::layout(lone, testing::fixedMetrics()).nodes[0].labelFrame,
              (Rect{325, 196, 14, 14}));

    // At the top edge the upper candidates are clamped (cost + 10): lower right wins.
    WardleyMap top;
    top.components = {component("ab", 1, 0.5)};
    EXPECT_EQ(DiagramLayoutEngine::layout(top, testing::fixedMetrics()).nodes[0].labelFrame,
              (Rect{325, 18, 14, 14}));

    // A link leaving through the upper right pushes the label to the lower right.
    WardleyMap crossed;
    crossed.components = {component("ab", 0.5, 0.5), component("far", 1, 1)};
    crossed.links = {{"ab", "far", false}};
    EXPECT_EQ(DiagramLayoutEngine::layout(crossed, testing::fixedMetrics()).nodes[0].labelFrame,
              (Rect{325, 218, 14, 14}));

    // Two components of one name share a point; the second label avoids the first.
    WardleyMap twice;
    twice.components = {component("ab", 0.5, 0.5), component("ab", 0.5, 0.5)};
    const WardleyLayout result = DiagramLayoutEngine::layout(twice, testing::fixedMetrics());
    EXPECT_EQ(result.nodes[0].labelFrame, (Rect{325, 196, 14, 14}));
    EXPECT_EQ(result.nodes[1].labelFrame, (Rect{325, 218, 14, 14}));
}

TEST(WardleyLayout, TouchingFramesDoNotIntersect) {
    // b's upper-right candidate, grown by 2, ends exactly on the top edge of a's label.
    WardleyMap map;
    map.components = {component("a", 0.5, 0.5), component("b", 0.75, 0.5)};
    const WardleyLayout result =
        DiagramLayoutEngine::layout(map, testing::fixedMetrics({{"a", {20, 98}}, {"b", {20, 98}}}));
    EXPECT_EQ(result.nodes[0].labelFrame, (Rect{325, 112, 20, 98}));
    EXPECT_EQ(result.nodes[1].labelFrame, (Rect{325, 12, 20, 98}));
}

TEST(WardleyLayout, NotesStayInsideTheSurface) {
    WardleyMap map;
    map.components = {component("x", 0.5, 0.5)};
    map.notes = {{std::string(15, 'n'), 0.5, 0}, {std::string(15, 'n'), 0.25, 1}, {"ok", 0.5, 0.5}};
    const WardleyLayout result = DiagramLayoutEngine::layout(map, testing::fixedMetrics());
    EXPECT_EQ(result.notes[0].center, (Point{54.5, 214}));
    EXPECT_EQ(result.notes[1].center, (Point{557.5, 314}));
    // Written on the component's marker, the note moves aside to the nearest clear place,
    // and the component's label keeps clear of it.
    EXPECT_EQ(result.notes[2].center, (Point{318, 202}));
    const Rect& label = result.nodes[0].labelFrame;
    const Point note = result.notes[2].center;
    EXPECT_FALSE(note.x > label.minX() && note.x < label.maxX() && note.y + 7 > label.minY() &&
                 note.y - 7 < label.maxY());
}

}  // namespace
}  // namespace coralith
