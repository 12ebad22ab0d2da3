#include <gtest/gtest.h>

#include "coralith/parse/swimlane_parser.h"
#include "coralith/parse/timeline_parser.h"
#include "coralith/parse/xy_chart_parser.h"

namespace {

using coralith::Flowchart;
using coralith::SwimlaneDiagram;
using coralith::Timeline;
using coralith::XYChart;
using namespace coralith::MermaidParser;
using Shape = Flowchart::NodeShape;
using Direction = Flowchart::Direction;

TEST(SwimlaneParser, ReadsTheDirectionWord) {
    const coralith::MermaidParser::BodyLines body{"subgraph L", "A"};
    const struct {
        const char* header;
        Direction direction;
    } cases[] = {{"swimlane", Direction::leftRight},    {"swimlane lr", Direction::leftRight},
                 {"swimlane XX", Direction::leftRight}, {"swimlane TB", Direction::topDown},
                 {"swimlane TD", Direction::topDown},   {"swimlane RL", Direction::rightLeft}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseSwimlane(c.header, body)->direction, c.direction) << c.header;
    }
}

TEST(SwimlaneParser, PlacesNodesInTheLaneOfTheirFirstMention) {
    const auto diagram = parseSwimlane("swimlane", {
                                                       "X --> Y",
                                                       "subgraph L1 [\"Sales team\"]",
                                                       "A --> B",
                                                       "A[Start]",
                                                       "end",
                                                       "Lone",
                                                       "C --> D",
                                                       "subgraph L2",
                                                       "A{Check}",
                                                       "A",
                                                       "A -.-> B",
                                                       "A ==> B",
                                                       "A --- B",
                                                       "A -->|yes| B",
                                                       "A -->| yes | B",
                                                       "A -->|| B",
                                                       "A -->|yes E",
                                                       "A --> B --> F",
                                                       "A ---> B",
                                                       "A [Start]",
                                                       "subgraph",
                                                       "subgraph ",
                                                       "subgraph [x]",
                                                       "subgraph L2",
                                                       "G",
                                                       "accTitle: none",
                                                   });
    ASSERT_TRUE(diagram);
    const std::vector<SwimlaneDiagram::Lane> lanes{
        {"L1", "Sales team"}, {"L2", "L2"}, {"L2", "L2"}};
    EXPECT_EQ(diagram->lanes, lanes);
    const std::vector<SwimlaneDiagram::Node> nodes{
        {"X", "X", Shape::rectangle, "lane0"}, {"Y", "Y", Shape::rectangle, "lane0"},
        {"A", "Check", Shape::diamond, "L1"},  {"B", "B", Shape::rectangle, "L1"},
        {"C", "C", Shape::rectangle, "L1"},    {"D", "D", Shape::rectangle, "L1"},
        {"F", "F", Shape::rectangle, "L2"},    {"subgraph", "subgraph", Shape::rectangle, "L2"},
        {"G", "G", Shape::rectangle, "L2"},
    };
    EXPECT_EQ(diagram->nodes, nodes);
    using Edge = SwimlaneDiagram::Edge;
    const std::vector<Edge> edges{
        {"X", "Y", {}, false},    {"A", "B", {}, false},      {"C", "D", {}, false},
        {"A", "B", {}, true},     {"A", "B", {}, false},      {"A", "B", {}, false},
        {"A", "B", "yes", false}, {"A", "B", " yes ", false}, {"A", "B", "", false},
        {"A", "B", {}, false},    {"B", "F", {}, false},
    };
    EXPECT_EQ(diagram->edges, edges);
    EXPECT_FALSE(parseSwimlane("swimlane", {"subgraph L"}));
    EXPECT_FALSE(parseSwimlane("swimlane", {"A --> B"}));
}

TEST(TimelineParser, ReadsPeriodsEventsAndSections) {
    const auto timeline = parseTimeline({
        ": before anything",
        "title History",
        "2020",
        "section Growth",
        "2021 : Founded : First hire",
        ": Second office",
        "2022 : : Launch",
        "section Growth",
        "Release : see a:b",
        "09:30 : Standup : notes at http://x",
        "title",
    });
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->title, "History");
    EXPECT_EQ(timeline->sections, (std::vector<std::string>{"Growth"}));
    const std::vector<Timeline::Period> periods{
        {"2020", "", {}},
        {"2021", "Growth", {"Founded", "First hire", "Second office"}},
        {"2022", "Growth", {"Launch"}},
        {"Release", "Growth", {"see a:b"}},
        {"09:30", "Growth", {"Standup", "notes at http://x"}},
        {"title", "Growth", {}},
    };
    EXPECT_EQ(timeline->periods, periods);
    EXPECT_FALSE(parseTimeline({"title Plan"}));
}

TEST(XYChartParser, ReadsAxesAndSeries) {
    const auto chart = parseXYChart({
        "title \"Sales\"",
        "x-axis \"Month\" [Jan, \"Feb\", Mar]",
        "x-axis [Jan, Feb, Mar]",
        "y-axis Revenue 0 --> 5000",
        "bar [10, abc, 30]",
        "line [5:peak, :7]",
        "bar [inf]",
        "bar no brackets",
        "bar [1e13]",
    });
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->title, "Sales");
    EXPECT_EQ(chart->xAxisTitle, "Month");
    EXPECT_EQ(chart->categories, (std::vector<std::string>{"Jan", "Feb", "Mar"}));
    EXPECT_EQ(chart->yAxisTitle, "Revenue");
    EXPECT_EQ(chart->yMin, 0);
    EXPECT_EQ(chart->yMax, 5000);
    using Series = XYChart::Series;
    const std::vector<Series> series{{XYChart::SeriesKind::bar, {10, 30}},
                                     {XYChart::SeriesKind::line, {5, 7}},
                                     {XYChart::SeriesKind::bar, {1e12}}};
    EXPECT_EQ(chart->series, series);
}

TEST(XYChartParser, YRangesAndDefaultCategories) {
    const auto chart = parseXYChart({"y-axis Revenue --> 100", "bar [3, 4, 5]", "line [1, 2]"});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->yAxisTitle, "Revenue --> 100");
    EXPECT_EQ(chart->yMax, 100);
    EXPECT_EQ(chart->yMin, std::nullopt);
    EXPECT_EQ(chart->categories, (std::vector<std::string>{"1", "2", "3"}));

    const auto open =
        parseXYChart({"y-axis Kept", "y-axis 0 --> top", "x-axis Quarter", "bar [1]"});
    ASSERT_TRUE(open);
    EXPECT_EQ(open->yAxisTitle, "Kept");
    EXPECT_EQ(open->yMin, 0);
    EXPECT_EQ(open->yMax, std::nullopt);
    EXPECT_EQ(open->xAxisTitle, "Quarter");
    EXPECT_FALSE(parseXYChart({"title T", "x-axis [a]", "y-axis 0 --> 1"}));
}

}  // namespace
