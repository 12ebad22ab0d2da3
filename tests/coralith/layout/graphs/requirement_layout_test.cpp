#include <gtest/gtest.h>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/layout/graphs/requirement_layout.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;
using Req = RequirementDiagram;

Req::Requirement requirement(std::string name, Req::Kind kind = Req::Kind::requirement) {
    return {std::move(name), kind, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

Req withBoxes(int count) {
    Req diagram;
    for (int i = 0; i < count; ++i)
        diagram.requirements.push_back(requirement(testing::numbered("r", i)));
    return diagram;
}

TEST(RequirementLayout, EmptyAndSingleBox) {
    const RequirementLayout none = layout(Req{}, testing::fixedMetrics());
    EXPECT_EQ(none.size, (Size{236, 33}));
    EXPECT_TRUE(none.boxes.empty());

    const RequirementLayout one = layout(withBoxes(1), testing::fixedMetrics());
    ASSERT_EQ(one.boxes.size(), 1u);
    EXPECT_EQ(one.boxes[0].frame, (Rect{16, 16, 204, 64}));
    EXPECT_EQ(one.boxes[0].stereotype, "\u00ABrequirement\u00BB");
    EXPECT_EQ(one.size, (Size{236, 96}));
}

TEST(RequirementLayout, GridColumnsAndRows) {
    const RequirementLayout five = layout(withBoxes(5), testing::fixedMetrics());
    EXPECT_EQ(five.size.width, 724);
    EXPECT_EQ(five.boxes[2].frame.x, 16 + 488);
    EXPECT_EQ(five.boxes[3].frame, (Rect{16, 16 + 64 + 44, 204, 64}));
    EXPECT_EQ(layout(withBoxes(3), testing::fixedMetrics()).size.width, 480);
    // Many rows: the surface stops at 3990 while boxes go on below it.
    const RequirementLayout many = layout(withBoxes(200), testing::fixedMetrics());
    EXPECT_EQ(many.size.height, 3990);
    EXPECT_GT(many.boxes.back().frame.y, 3990);
}

TEST(RequirementLayout, DetailLinesAndWrapping) {
    Req diagram;
    Req::Requirement full = requirement("R", Req::Kind::performance);
    full.id = "1";
    // 7 points a character, 182 wide: 26 characters a line. The text is shown whole.
    full.text = "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb cccccccccccccccccccc dd ee ff";
    full.risk = "high";
    full.verifyMethod = "test";
    diagram.requirements = {full};
    // "ref: docs/…" is wider than 182: "ref:" closes the first line, the long word stands
    // alone on the next, and the words after it follow.
    diagram.elements = {{"E", "sim", "docs/a-rather-long-reference words after it"}};
    const RequirementLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.boxes.size(), 2u);
    EXPECT_EQ(result.boxes[0].detailLines,
              (std::vector<std::string>{"id: 1", "aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb",
                                        "cccccccccccccccccccc dd ee", "ff", "risk: high",
                                        "verify: test"}));
    EXPECT_EQ(result.boxes[0].colorIndex, 2);
    EXPECT_EQ(result.boxes[1].detailLines,
              (std::vector<std::string>{"type: sim", "ref:", "docs/a-rather-long-reference",
                                        "words after it"}));
    EXPECT_EQ(result.boxes[1].colorIndex, 7);
    EXPECT_TRUE(result.boxes[1].isElement);
    // One row: both boxes as tall as the taller, 53 + 7 × 15 + 11.
    EXPECT_EQ(result.boxes[1].frame.height, 169);
}

TEST(RequirementLayout, RoutesByGridPosition) {
    Req diagram = withBoxes(6);                         // rows 0 and 1 of three columns
    diagram.requirements.push_back(requirement("r0"));  // a later box takes the name
    diagram.relations = {
        {"r1", "r2", Req::RelationKind::traces},    {"r1", "r4", Req::RelationKind::satisfies},
        {"r1", "ghost", Req::RelationKind::copies}, {"r3", "r2", Req::RelationKind::derives},
        {"r2", "r2", Req::RelationKind::refines},   {"r0", "r1", Req::RelationKind::contains}};
    const RequirementLayout result = layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.edges.size(), 5u);
    // The plates of the labels in the channel above the first row (at 8, 20 high) reach 2
    // above the surface: the whole drawing moves down by 18, so that they start 16 in.
    // Same row: up through the channel above the first row.
    EXPECT_EQ(result.edges[0].points, (Route{{362, 34}, {362, 26}, {606, 26}, {606, 34}}));
    EXPECT_EQ(result.edges[0].label, "traces");
    // Same column, next row down.
    EXPECT_EQ(result.edges[1].points, (Route{{362, 98}, {362, 142}}));
    // Adjacent rows, different columns: y1 = y2 and a zero-length middle segment. The run
    // keeps to the lane 14 above the channel's middle (120), where the straight edges' labels
    // stand, and its ends sit 40 off the box middles towards the gutter.
    EXPECT_EQ(result.edges[2].points,
              (Route{{158, 142}, {158, 106}, {240, 106}, {240, 106}, {566, 106}, {566, 98}}));
    EXPECT_EQ(result.edges[2].labelPoint, (Point{403, 106}));
    EXPECT_EQ(result.edges[1].labelPoint, (Point{362, 120}));
    EXPECT_EQ(result.edges[3].points, (Route{{606, 34}, {606, 26}, {606, 26}, {606, 34}}));
    // "r0" now names the box in row 2, column 0, two rows below r1.
    EXPECT_EQ(result.edges[4].points,
              (Route{{158, 250}, {158, 214}, {240, 214}, {240, 106}, {322, 106}, {322, 98}}));
    EXPECT_EQ(result.edges[4].from(), (Point{158, 250}));
    EXPECT_EQ(RequirementLayout::Edge{}.to(), (Point{0, 0}));
}

}  // namespace
}  // namespace coralith
