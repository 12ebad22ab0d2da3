#include "coralith/layout/methods/event_modeling_layout.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using Kind = EventModelingDiagram::Kind;

TEST(EventModelingLayout, EmptyAndEventsOnly) {
    const EventModelingLayout empty =
        DiagramLayoutEngine::layout(EventModelingDiagram{}, testing::fixedMetrics());
    EXPECT_EQ(empty.size, (Size{92, 28}));
    EXPECT_TRUE(empty.lanes.empty());

    const EventModelingLayout events = DiagramLayoutEngine::layout(
        EventModelingDiagram{{{1, Kind::event, "A"}, {2, Kind::event, "B"}}},
        testing::fixedMetrics());
    ASSERT_EQ(events.lanes.size(), 1u);
    EXPECT_EQ(events.lanes[0].name, "Events");
    EXPECT_EQ(events.lanes[0].band, (Rect{14, 14, 236, 62}));
    EXPECT_EQ(events.frames[0].frame, (Rect{100, 28, 64, 34}));
    EXPECT_EQ(events.frames[1].frame.x, 186);
    EXPECT_EQ(events.frames[0].colorIndex, 2);
    EXPECT_EQ(events.size, (Size{264, 90}));
    ASSERT_EQ(events.connectors.size(), 1u);
    EXPECT_EQ(events.connectors[0],
              (std::vector<Point>{{164, 45}, {175, 45}, {175, 45}, {186, 45}}));
}

TEST(EventModelingLayout, LanesColumnsAndConnectors) {
    EventModelingDiagram diagram{{{40, Kind::event, "Placed"},
                                  {3, Kind::command, "Place"},
                                  {3, Kind::readmodel, std::string(20, 'r')},
                                  {10, Kind::event, "E"}}};
    const EventModelingLayout result =
        DiagramLayoutEngine::layout(diagram, testing::fixedMetrics());
    ASSERT_EQ(result.lanes.size(), 2u);
    EXPECT_EQ(result.lanes[0].name, "Commands / Read Models");
    EXPECT_EQ(result.frames[3].frame.y, 90);  // events sit in the second lane in use
    // Columns 3, 10, 40: the long read model widens only its own column.
    EXPECT_EQ(result.frames[1].frame, (Rect{100, 28, 160, 34}));
    EXPECT_EQ(result.frames[2].frame, result.frames[1].frame);
    EXPECT_EQ(result.frames[3].frame.x, 282);
    EXPECT_EQ(result.frames[0].frame.x, 368);
    EXPECT_EQ(result.frames[1].kind, "command");
    EXPECT_EQ(result.frames[1].colorIndex, 5);
    // Listed out of time order: the first connector runs right to left.
    EXPECT_EQ(result.connectors[0],
              (std::vector<Point>{{432, 107}, {266, 107}, {266, 45}, {100, 45}}));
    // Same column: a straight two-point connector.
    EXPECT_EQ(result.connectors[1], (std::vector<Point>{{180, 62}, {180, 28}}));
    EXPECT_EQ(result.size, (Size{432 + 14, 62 * 2 + 28}));
}

}  // namespace
}  // namespace coralith
