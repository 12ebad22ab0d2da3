#include "coralith/layout/methods/zenuml_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using Kind = ZenUML::ParticipantKind;

ZenUML diagram(int participants) {
    ZenUML result;
    for (int i = 0; i < participants; ++i) {
        const std::string id = testing::numbered("P", i);
        result.participants.push_back({id, id, Kind::plain});
    }
    return result;
}

TEST(ZenUMLLayout, EmptyAndTwoNarrowColumns) {
    ZenUML empty;
    EXPECT_EQ(DiagramLayoutEngine::layout(empty, testing::fixedMetrics()).size, (Size{108, 100}));
    empty.title = "T";
    EXPECT_EQ(DiagramLayoutEngine::layout(empty, testing::fixedMetrics()).size, (Size{108, 126}));

    ZenUML two = diagram(2);
    two.messages = {{"P0", "P1", "hi", false}};
    const ZenUMLLayout result = DiagramLayoutEngine::layout(two, testing::fixedMetrics());
    EXPECT_EQ(result.participants[0].centerX, 47);
    EXPECT_EQ(result.participants[1].centerX, 155);
    EXPECT_EQ(result.participants[1].frame, (Rect{122, 14, 66, 38}));
    EXPECT_EQ(result.size.width, 202);
    ASSERT_EQ(result.arrows.size(), 1u);
    EXPECT_EQ(result.arrows[0].y, 78);
    EXPECT_EQ(result.participants[0].lifelineBottom, 78 + 34 + 8);
    EXPECT_EQ(result.size.height, 78 + 34 + 8 + 14);
}

TEST(ZenUMLLayout, GapsWidenForNeighboursAndSelfMessages) {
    ZenUML three = diagram(3);
    three.participants[2].kind = Kind::database;
    const std::string longText(20, 'x');              // 140 wide
    three.messages = {{"P0", "P2", longText, false},  // not neighbours: no widening
                      {"P1", "P0", longText, false},  // right to left, widens gap 0
                      {"P0", "P0", "me", true},       // self on the first column: gap 0
                      {"P2", "P2", longText, true},   // self on the last: the overhang
                      {"P0", "ghost", "lost", false}};
    const ZenUMLLayout result = DiagramLayoutEngine::layout(three, testing::fixedMetrics());
    EXPECT_EQ(result.participants[2].stereotype, "\u00ABDatabase\u00BB");
    EXPECT_EQ(result.participants[2].frame.width, 10 * 7 + 28);
    EXPECT_EQ(result.participants[1].frame.x, 14 + 66 + 160);
    EXPECT_EQ(result.participants[2].frame.x, 14 + 66 + 160 + 66 + 42);
    ASSERT_EQ(result.arrows.size(), 4u);  // the unmatched message takes no row
    EXPECT_EQ(result.arrows[1].fromX, 273);
    EXPECT_EQ(result.arrows[1].toX, 47);
    EXPECT_TRUE(result.arrows[2].isSelf);
    EXPECT_EQ(result.arrows[2].toX, 47 + 26);
    EXPECT_EQ(result.arrows[3].y, 78 + 34 + 34 + 42);
    EXPECT_EQ(result.size.width, 14 + 66 + 160 + 66 + 42 + 98 + 184 + 14);
}

TEST(ZenUMLLayout, SurfaceIsCappedButRowsKeepTheirPlace) {
    ZenUML tall = diagram(2);
    for (int i = 0; i < 200; ++i)
        tall.messages.push_back({"P0", "P1", "m", false});
    tall.participants[0].name = std::string(100, 'n');
    const ZenUMLLayout result = DiagramLayoutEngine::layout(tall, testing::fixedMetrics());
    EXPECT_EQ(result.participants[0].frame.width, 220);
    EXPECT_EQ(result.size.height, 3999);
    EXPECT_EQ(result.arrows.back().y, 78 + 199 * 34);
}

}  // namespace
}  // namespace coralith
