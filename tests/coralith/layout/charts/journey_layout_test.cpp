#include "coralith/layout/diagram_layout_engine.h"

#include <gtest/gtest.h>

#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

UserJourney::Task task(std::string label, std::string section,
                       std::vector<std::string> actors = {}) {
    return {std::move(label), 3, std::move(actors), std::move(section)};
}

TEST(JourneyLayout, EmptyJourney) {
    EXPECT_EQ(DiagramLayoutEngine::layout(UserJourney{}, testing::fixedMetrics()).size,
              (Size{176, 28}));
    UserJourney titled;
    titled.title = "";
    EXPECT_EQ(DiagramLayoutEngine::layout(titled, testing::fixedMetrics()).size, (Size{176, 54}));
}

TEST(JourneyLayout, RowsColumnsAndAnchors) {
    UserJourney journey{std::nullopt, {task("Go", "", {"Me", "You"}), task("Stay", "")}, {}};
    const JourneyLayout result = DiagramLayoutEngine::layout(journey, testing::fixedMetrics());
    ASSERT_EQ(result.tasks.size(), 2u);
    EXPECT_EQ(result.tasks[0].actors, "Me, You");
    EXPECT_EQ(result.tasks[0].actorsPoint, (Point{136, 30}));
    EXPECT_EQ(result.tasks[1].scoreCenter, (Point{33, 62}));
    EXPECT_EQ(result.tasks[1].labelPoint, (Point{56, 62}));
    EXPECT_TRUE(result.sections.empty());
    EXPECT_EQ(result.size, (Size{60 + 56 + 20 + 49 + 20, 14 + 64 + 14}));

    journey.tasks[0].label = std::string(100, 'x');
    journey.tasks[0].actors = {std::string(100, 'y')};
    const JourneyLayout wide = DiagramLayoutEngine::layout(journey, testing::fixedMetrics());
    EXPECT_EQ(wide.tasks[0].actorsPoint.x, 396);
    // The actor column is held at 360; the surface still reaches 14 past the longer list.
    EXPECT_EQ(wide.size.width, 396 + 700 + 14);
}

TEST(JourneyLayout, SectionBands) {
    UserJourney journey{std::nullopt,
                        {task("a", "A"), task("b", "A"), task("c", "B"), task("d", "A"),
                         task("e", ""), task("f", "Z")},
                        {"A", "B"}};
    const JourneyLayout result = DiagramLayoutEngine::layout(journey, testing::fixedMetrics());
    ASSERT_EQ(result.sections.size(), 4u);
    EXPECT_EQ(result.sections[0].frame, (Rect{14, 14, 135, 86}));
    EXPECT_EQ(result.sections[1].frame, (Rect{14, 100, 135, 54}));
    EXPECT_EQ(result.sections[2].colorIndex, 0);
    EXPECT_EQ(result.sections[2].frame.height, 54);  // closed by the section-less task
    EXPECT_EQ(result.sections[3].name, "Z");
    EXPECT_EQ(result.sections[3].colorIndex, 0);
    EXPECT_EQ(result.tasks[4].labelPoint.y, 14 + 86 + 54 + 54 + 16);

    // Actors wider than their held column still lie inside the band of their row.
    journey.tasks[2].actors = {std::string(100, 'y')};
    const JourneyLayout wide = DiagramLayoutEngine::layout(journey, testing::fixedMetrics());
    const double actorsEnd = wide.tasks[2].actorsPoint.x + 700;
    for (const auto& band : wide.sections)
        EXPECT_GE(band.frame.maxX(), actorsEnd) << band.name;
    EXPECT_LE(wide.sections[1].frame.maxX(), wide.size.width - 8);
}

// A section without tasks yet is a band of its heading alone, in the place the section list
// gives it; a heading wider than the rows widens every band and the surface.
TEST(JourneyLayout, SectionsWithoutTasksKeepTheirBands) {
    const std::string longName(30, 'e');
    UserJourney journey{
        std::nullopt, {task("b1", "B"), task("d1", "D")}, {"A", "B", "C", "D", longName}};
    const JourneyLayout result = DiagramLayoutEngine::layout(journey, testing::fixedMetrics());
    std::vector<std::pair<std::string, Rect>> bands;
    for (const auto& band : result.sections)
        bands.emplace_back(band.name, Rect{band.frame.x, band.frame.y, 0, band.frame.height});
    const std::vector<std::pair<std::string, Rect>> expected{{"A", {14, 14, 0, 22}},
                                                             {"B", {14, 36, 0, 54}},
                                                             {"C", {14, 90, 0, 22}},
                                                             {"D", {14, 112, 0, 54}},
                                                             {longName, {14, 166, 0, 22}}};
    EXPECT_EQ(bands, expected);
    EXPECT_EQ(result.tasks[0].labelPoint.y, 74);
    EXPECT_EQ(result.tasks[1].labelPoint.y, 150);
    EXPECT_EQ(result.size.height, 166 + 22 + 14);
    // The long heading starts 8 into its band and is 210 wide.
    const double headingEnd = 14 + 8 + 210;
    for (const auto& band : result.sections)
        EXPECT_GE(band.frame.maxX(), headingEnd) << band.name;
    EXPECT_GE(result.size.width, headingEnd + 14);

    // Only empty sections: their bands one under the other below the title.
    const UserJourney begun{"T", {}, {"S", "U"}};
    const JourneyLayout empty = DiagramLayoutEngine::layout(begun, testing::fixedMetrics());
    ASSERT_EQ(empty.sections.size(), 2u);
    EXPECT_EQ(empty.sections[0].frame.y, 40);
    EXPECT_EQ(empty.sections[1].frame.y, 62);
    EXPECT_EQ(empty.size.height, 40 + 44 + 14);
}

}  // namespace
}  // namespace coralith
