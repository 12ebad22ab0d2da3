#include "coralith/layout/methods/cynefin_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using Domain = CynefinDiagram::Domain;

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(CynefinLayout, EmptyGrid) {
    CynefinDiagram diagram;
    const CynefinLayout result = DiagramLayoutEngine::layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.quadrants.size(), 4u);
    EXPECT_EQ(result.quadrants[0].frame, (Rect{14, 14, 250, 150}));
    EXPECT_EQ(result.quadrants[1].frame, (Rect{268, 14, 250, 150}));
    EXPECT_EQ(result.quadrants[2].frame, (Rect{14, 168, 250, 150}));
    EXPECT_EQ(result.quadrants[3].frame, (Rect{268, 168, 250, 150}));
    EXPECT_EQ(result.quadrants[2].name, "Chaotic");
    EXPECT_EQ(result.quadrants[3].heuristic, "sense \u00B7 categorize \u00B7 respond");
    EXPECT_EQ(result.quadrants[3].colorIndex, 3);
    EXPECT_FALSE(result.center);
    EXPECT_EQ(result.size, (Size{532, 332}));
    diagram.title = "T";
    const CynefinLayout titled = DiagramLayoutEngine::layout(diagram, testing::fixedMetrics());
    EXPECT_EQ(titled.quadrants[3].frame.y, 194);
    EXPECT_EQ(titled.size, (Size{532, 358}));
}

TEST(CynefinLayout, ItemsAndConfusion) {
    CynefinDiagram diagram;
    diagram.items[Domain::clear] = {"1", "2", "3", "4", "5", "6"};
    diagram.items[Domain::confusion] = {"a", "b", "c"};
    const CynefinLayout result = DiagramLayoutEngine::layout(diagram, testing::fixedMetrics());
    EXPECT_EQ(result.quadrants[0].frame.height, 166);
    EXPECT_EQ(result.quadrants[3].items[5].center, (Point{393, 14 + 170 + 137}));
    ASSERT_TRUE(result.center);
    EXPECT_EQ(result.center->name, "Confusion");
    EXPECT_EQ(result.center->colorIndex, 4);
    ASSERT_EQ(result.center->items.size(), 2u);  // the third still counts in the height
    EXPECT_EQ(result.center->items[1].center, (Point{266, 14 + 168 + 33}));
    EXPECT_EQ(result.center->frame, (Rect{214, 130, 104, 104}));

    diagram.items = {{Domain::confusion, {}}};
    EXPECT_TRUE(DiagramLayoutEngine::layout(diagram, testing::fixedMetrics()).center);
}

TEST(CynefinLayout, TransitionsArePushedOutwardUnlessTheyTouchConfusion) {
    CynefinDiagram diagram;
    diagram.transitions = {{Domain::complex, Domain::complicated, "go"},
                           {Domain::complex, Domain::clear, std::nullopt},
                           {Domain::chaotic, Domain::confusion, std::nullopt},
                           {Domain::clear, Domain::clear, std::nullopt}};
    const CynefinLayout result = DiagramLayoutEngine::layout(diagram, testing::fixedMetrics());
    // Level at the height of the heuristics, the arrow is shortened to pass both texts.
    expectNear(result.transitions[0].from, {222.5, 44});
    expectNear(result.transitions[0].to, {302.5, 44});
    expectNear(result.transitions[0].labelCenter, {262.5, 34});
    expectNear(result.transitions[1].from, {139 + 0.3 * 254, 89 + 0.3 * 154});
    expectNear(result.transitions[2].to, {139 + 0.7 * 127, 243 - 0.7 * 77});
    // A transition to itself collapses to a point pushed away from the grid centre.
    EXPECT_EQ(result.transitions[3].from, result.transitions[3].to);
    EXPECT_GT(result.transitions[3].from.x, 393);
}

}  // namespace
}  // namespace coralith
