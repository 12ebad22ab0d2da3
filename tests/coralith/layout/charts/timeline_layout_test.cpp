#include "coralith/layout/diagram_layout_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

const TextMeasurer metrics = testing::fixedMetrics(
    {{"L", {20, 14}}, {"e1", {30, 14}}, {"e2", {30, 14}}, {"wide", {200, 14}}});

TEST(TimelineLayout, OnePeriodInASection) {
    Timeline timeline{std::nullopt, {{"L", "S", {"e1", "e2"}}}, {"S"}};
    const TimelineLayout result = DiagramLayoutEngine::layout(timeline, metrics);
    EXPECT_EQ(result.spineX, 58);
    ASSERT_EQ(result.periods.size(), 1u);
    const auto& period = result.periods[0];
    ASSERT_EQ(period.events.size(), 2u);
    EXPECT_EQ(period.events[0].frame, (Rect{74, 36, 60, 24}));
    EXPECT_EQ(period.events[1].frame, (Rect{74, 66, 60, 24}));
    EXPECT_EQ(period.labelPoint, (Point{48, 48}));
    EXPECT_EQ(period.dot, (Point{58, 48}));
    EXPECT_EQ(result.spineTop, 48);
    EXPECT_EQ(result.spineBottom, 48);
    ASSERT_EQ(result.sections.size(), 1u);
    EXPECT_EQ(result.sections[0].frame, (Rect{14, 14, 120, 84}));
    EXPECT_EQ(result.size, (Size{148, 104}));

    timeline.title = "T";
    const TimelineLayout titled = DiagramLayoutEngine::layout(timeline, metrics);
    EXPECT_EQ(titled.periods[0].events[0].frame.y, 36 + 26);
    EXPECT_EQ(titled.sections[0].frame.y, 40);
    EXPECT_EQ(titled.size, (Size{148, 130}));
}

TEST(TimelineLayout, SectionsRowsAndColours) {
    Timeline timeline{std::nullopt,
                      {{"a", "", {}},
                       {"b", "", {"e1"}},
                       {"c", "A", {"e1"}},
                       {"d", "B", {}},
                       {"e", "A", {"e2"}},
                       {"f", "", {}},
                       {"g", "Z", {"e1"}}},
                      {"A", "B"}};
    const TimelineLayout result = DiagramLayoutEngine::layout(timeline, metrics);
    // An event-less period still takes one 24-point row.
    EXPECT_EQ(result.periods[1].dot.y - result.periods[0].dot.y, 24 + 16);
    EXPECT_EQ(result.periods[1].events[0].colorIndex, 1);  // no section: the period's index
    EXPECT_EQ(result.periods[4].events[0].colorIndex, 0);  // section A
    EXPECT_EQ(result.periods[6].events[0].colorIndex, 6);  // unlisted section: period index
    ASSERT_EQ(result.sections.size(), 4u);  // A, B, A, then Z after a section-less period
    EXPECT_EQ(result.sections[2].name, "A");
    EXPECT_EQ(result.sections[2].colorIndex, 0);
    EXPECT_EQ(result.sections[3].colorIndex, 0);  // unlisted: 0
    // A band ends 8 below its last box and the next heading starts 16 below that box.
    EXPECT_EQ(result.sections[0].frame.maxY() + 8, result.sections[1].frame.y);
    EXPECT_EQ(result.sections[3].frame.maxY(), result.periods[6].dot.y + 12 + 8);
    EXPECT_EQ(result.size.height, result.periods[6].dot.y + 12 + 14);
}

TEST(TimelineLayout, TheSpineRunsThroughNoSectionName) {
    // Names wider than the labels' column cross the spine's x; the first stands above the
    // spine's top, a short one ends before the spine.
    const std::string first = "Primeiro trimestre de vendas";
    const std::string second = "Segundo trimestre de vendas";
    Timeline timeline{
        std::nullopt,
        {{"a", first, {"e1"}}, {"b", first, {"e2"}}, {"c", second, {"e1"}}, {"d", "Q3", {"e1"}}},
        {first, second, "Q3"}};
    const TimelineLayout result = DiagramLayoutEngine::layout(timeline, metrics);
    ASSERT_EQ(result.sections.size(), 3u);
    EXPECT_EQ(result.spineBreaks.size(), 1u);
    const auto pieces = result.spinePieces();
    for (const auto& band : result.sections) {
        const Point start = TimelineLayout::sectionHeadingStart(band.frame);
        const Size name = metrics.semibold(band.name, TimelineLayout::sectionHeadingSize);
        const Rect heading{start.x, start.y - name.height / 2, name.width, name.height};
        for (const auto& piece : pieces)
            EXPECT_FALSE(result.spineX >= heading.minX() && result.spineX <= heading.maxX() &&
                         piece.bottom > heading.minY() && piece.top < heading.maxY())
                << band.name;
    }
    // Every dot still on the spine, which runs on through the short name's row.
    for (const auto& period : result.periods)
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const auto& piece) {
            return period.dot.y >= piece.top && period.dot.y <= piece.bottom;
        })) << period.label;
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces.front().top, result.spineTop);
    EXPECT_EQ(pieces.back().bottom, result.spineBottom);
}

TEST(TimelineLayout, ClampedColumnsAndEmptyTimeline) {
    Timeline wide{std::nullopt, {{"wide", "", {std::string(100, 'x')}}}, {}};
    const TimelineLayout result = DiagramLayoutEngine::layout(wide, metrics);
    // Past the column held at 120, the 200-point label still starts at the margin; the
    // surface grows to hold the event text that is wider than the held box.
    EXPECT_EQ(result.periods[0].labelPoint.x - 200, 14);
    EXPECT_EQ(result.spineX, 146 + 78);
    EXPECT_EQ(result.periods[0].events[0].frame.width, 300);
    EXPECT_EQ(result.size.width, result.periods[0].events[0].frame.x + 10 + 700 + 14);

    const TimelineLayout empty = DiagramLayoutEngine::layout(Timeline{}, metrics);
    EXPECT_EQ(empty.spineX, 66);
    EXPECT_EQ(empty.spineTop, 14);
    EXPECT_EQ(empty.spineBottom, 14);
    EXPECT_EQ(empty.size, (Size{66 + 16 + 60 + 14, 12}));
}

}  // namespace
}  // namespace coralith
