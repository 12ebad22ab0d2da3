#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "coralith/layout/diagram_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "tests/coralith/layout/fixed_metrics.h"

namespace coralith {
namespace {

using DiagramLayoutEngine::layout;

GanttChart::Task task(double start, double length, std::string section = "",
                      std::string label = "t") {
    return {"id",   std::move(label), std::move(section),        start,
            length, length == 0,      GanttChart::Status::normal};
}

std::vector<std::string> tickLabels(const GanttLayout& result) {
    std::vector<std::string> labels;
    for (const auto& tick : result.ticks)
        labels.push_back(tick.label);
    return labels;
}

TEST(GanttLayout, NoTasks) {
    const GanttLayout result = layout(GanttChart{}, testing::fixedMetrics());
    EXPECT_EQ(result.labelGutter, 84);
    EXPECT_EQ(tickLabels(result), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(result.ticks[1].x, 84 + 36);
    EXPECT_EQ(result.size, (Size{134, 46}));
}

TEST(GanttLayout, ScaleTicksAndBars) {
    GanttChart chart;
    chart.tasks = {task(0, 30), task(10, 0), task(2, 1.0 / 24)};
    const GanttLayout result = layout(chart, testing::fixedMetrics());
    EXPECT_EQ(result.labelGutter, 64);  // labels up to 40 wide
    EXPECT_EQ(tickLabels(result), (std::vector<std::string>{"0", "7", "14", "21", "28"}));
    EXPECT_EQ(result.size.width, 64 + 374);
    EXPECT_EQ(result.bars[0].frame, (Rect{64, 19, 360, 14}));
    EXPECT_EQ(result.bars[1].frame, (Rect{64 + 113, 43, 14, 14}));  // the milestone at day 10
    EXPECT_EQ(result.bars[2].frame.width, 3);                       // an hour is drawn 3 wide
    EXPECT_EQ(result.bars[2].labelPoint, (Point{56, 14 + 48 + 12}));
    EXPECT_EQ(result.size.height, 14 + 72 + 18 + 14);

    chart.tasks = {task(0, 200)};
    EXPECT_EQ(layout(chart, testing::fixedMetrics()).size.width, 64 + 600 + 14);
    chart.tasks = {task(0, 5)};
    EXPECT_EQ(layout(chart, testing::fixedMetrics()).size.width, 64 + 180 + 14);
}

TEST(GanttLayout, TimesOfDayScaleInHoursAndMinutes) {
    GanttChart chart;
    chart.tasks = {task(0, 30.0 / 1440), task(30.0 / 1440, 1.0 / 24), task(135.0 / 1440, 0)};
    chart.clockStart = (10 * 60 + 10) / 1440.0;  // 10:10 to 12:25
    const GanttLayout result = layout(chart, testing::fixedMetrics());
    const double perDay = 360 / (135.0 / 1440);
    EXPECT_EQ(tickLabels(result), (std::vector<std::string>{"10:30", "11:00", "11:30", "12:00"}));
    EXPECT_NEAR(result.ticks[0].x, 64 + perDay * 20 / 1440, 1e-6);
    EXPECT_NEAR(result.bars[0].frame.width, 80, 1e-6);  // half an hour of 135 minutes
    EXPECT_NEAR(result.bars[1].frame.minX(), 64 + 80, 1e-6);
    EXPECT_NEAR(result.size.width, 64 + 360 + 14, 1e-6);

    // A single short task spans the axis, ticked on round times that wrap at midnight.
    GanttChart brief;
    brief.tasks = {task(0, 20.0 / 1440)};
    brief.clockStart = (23 * 60 + 50) / 1440.0;
    const GanttLayout one = layout(brief, testing::fixedMetrics());
    EXPECT_NEAR(one.bars[0].frame.width, 360, 1e-6);
    EXPECT_EQ(tickLabels(one),
              (std::vector<std::string>{"23:50", "23:55", "00:00", "00:05", "00:10"}));

    // Milestones only, at one time: an hour's axis.
    GanttChart instant;
    instant.tasks = {task(0, 0), task(0, 0)};
    instant.clockStart = 0.5;
    EXPECT_EQ(
        tickLabels(layout(instant, testing::fixedMetrics())),
        (std::vector<std::string>{"12:00", "12:10", "12:20", "12:30", "12:40", "12:50", "13:00"}));
}

// Dates with times over a few days tick in hours from the start, each tick its own label;
// over more than eight days they tick on days, each read as its date.
TEST(GanttLayout, TimesOverAFewDaysTickInHours) {
    struct Case {
        const char* source;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"gantt\n  dateFormat YYYY-MM-DD HH:mm\n  section Migra\u00E7\u00E3o\n"
         "  Backup :b1, 2024-05-10 08:00, 12h\n  C\u00F3pia :c1, after b1, 1d\n"
         "  Verifica\u00E7\u00E3o :v1, after c1, 30h\n",
         {"0 h", "12 h", "24 h", "36 h", "48 h", "60 h"}},
        {"gantt\n  dateFormat YYYY-MM-DD HH:mm\n  Preparo :p1, 2024-05-10 00:00, 2d\n"
         "  Evento :e1, 2024-05-12 00:00, 3d\n",
         {"0 h", "24 h", "48 h", "72 h", "96 h", "120 h"}},
        {"gantt\n  dateFormat DD/MM/YYYY HH:mm\n  Obra :o1, 01/06/2024 07:00, 10d\n",
         {"1 jun", "3 jun", "5 jun", "7 jun", "9 jun", "11 jun"}},
    };
    for (const Case& c : cases) {
        const auto diagram = MermaidParser::parse(c.source);
        ASSERT_TRUE(diagram) << c.source;
        const GanttLayout result = layout(std::get<GanttChart>(*diagram), testing::fixedMetrics());
        EXPECT_EQ(tickLabels(result), c.ticks) << c.source;
        EXPECT_EQ(result.ticks.front().x, result.labelGutter) << c.source;
        EXPECT_LE(result.ticks.back().x, result.bars.back().frame.maxX() + 1e-6) << c.source;
    }
}

// "axisFormat" writes the ticks of a dated schedule: months on the first of each month,
// days on the day ticks, and a tick too close to the one before for its label left out.
TEST(GanttLayout, AxisFormatWritesTheTicks) {
    struct Case {
        const char* source;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"gantt\n  dateFormat YYYY-MM-DD\n  axisFormat  %b\n  A :a, 2026-09-19, 2026-09-22\n"
         "  B :b, 2026-09-23, 28d\n  C :c, after b, 42d\n  D :d, after c, 14d\n",
         {"out", "nov", "dez"}},
        {"gantt\n  dateFormat YYYY-MM-DD\n  axisFormat %d/%m\n  A :a, 2024-01-01, 30d\n",
         {"01/01", "08/01", "15/01", "22/01", "29/01"}},
        {"gantt\n  dateFormat YYYY-MM-DD\n  axisFormat %a %e %B %Y\n  A :a, 2024-01-01, 2d\n",
         {"seg 1 janeiro 2024"}},  // the next ticks would stand on its label
        {"gantt\n  dateFormat YYYY-MM-DD HH:mm\n  axisFormat %H:%M\n"
         "  A :a, 2024-05-10 08:00, 12h\n  B :b, after a, 12h\n",
         {"08:00", "14:00", "20:00", "02:00", "08:00"}},
        {"gantt\n  axisFormat %b\n  A :a, 30d\n", {"0", "7", "14", "21", "28"}},
    };
    for (const Case& c : cases) {
        const auto diagram = MermaidParser::parse(c.source);
        ASSERT_TRUE(diagram) << c.source;
        const GanttLayout result = layout(std::get<GanttChart>(*diagram), testing::fixedMetrics());
        EXPECT_EQ(tickLabels(result), c.ticks) << c.source;
    }
}

TEST(GanttLayout, GutterFollowsTheWidestLabel) {
    GanttChart chart;
    chart.tasks = {task(0, 2, "", std::string(10, 'x'))};
    EXPECT_EQ(layout(chart, testing::fixedMetrics()).labelGutter, 70 + 24);
    // 252: past the held gutter of 204, but the label is not shortened: the gutter grows
    // until the label starts at the margin.
    chart.tasks[0].label = std::string(36, 'x');
    const GanttLayout wide = layout(chart, testing::fixedMetrics());
    EXPECT_EQ(wide.bars[0].labelPoint.x - 252, 14);
    EXPECT_EQ(wide.labelGutter, 204 + 70);
    EXPECT_EQ(wide.size.width, 274 + 2 * 36 + 14);
}

TEST(GanttLayout, SectionBandsFollowRuns) {
    GanttChart chart;
    chart.title = "Plan";
    chart.sections = {"A", "B"};
    chart.tasks = {task(0, 2, "A"), task(0, 2, "A"), task(0, 2, "B"), task(0, 2, "A"),
                   task(0, 2, "")};
    const GanttLayout result = layout(chart, testing::fixedMetrics());
    ASSERT_EQ(result.sections.size(), 3u);
    EXPECT_EQ(result.sections[0].frame, (Rect{14, 38, 64 - 14 + 36 * 2, 48}));
    EXPECT_EQ(result.sections[1].name, "B");
    EXPECT_EQ(result.sections[1].colorIndex, 1);
    EXPECT_EQ(result.sections[2].colorIndex, 0);
    EXPECT_EQ(result.sections[2].frame.y, 38 + 72);
}

TEST(GanttLayout, HugeTaskStaysFiniteWithFewTicks) {
    const auto diagram = MermaidParser::parse(
        "gantt\n  dateFormat YYYY-MM-DD\n  section S\n  Long : a1, 2024-01-01, 1000000000000h\n");
    ASSERT_TRUE(diagram.has_value());
    const GanttLayout result = layout(std::get<GanttChart>(*diagram), testing::fixedMetrics());
    EXPECT_TRUE(std::isfinite(result.size.width) && std::isfinite(result.size.height));
    EXPECT_LE(result.size.width, 4000);
    EXPECT_LE(result.ticks.size(), 12u);
    ASSERT_GE(result.ticks.size(), 2u);
    // Years in plain decimal digits, no exponent.
    EXPECT_EQ(result.ticks[1].label.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GT(result.ticks[1].label.size(), 6u);

    GanttChart odd;
    odd.tasks = {
        task(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity())};
    const GanttLayout safe = layout(odd, testing::fixedMetrics());
    EXPECT_TRUE(std::isfinite(safe.bars[0].frame.x) && std::isfinite(safe.bars[0].frame.width));
}

// A week, ten years and a century, dated or counted from day 0 and with an undated first
// task: the whole schedule on a time axis about a slide wide, below the least scale of 3
// points a day when it must be, ticked on days (their dates when the tasks are dated),
// months or years.
TEST(GanttLayout, SchedulesOfAnySpanFitTheBoundWithTicksThatRead) {
    struct Case {
        const char* source;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"gantt\n  Setup :1d\n  Week :2024-01-01, 7d\n",
         {"1 jan", "2 jan", "3 jan", "4 jan", "5 jan", "6 jan", "7 jan", "8 jan"}},
        {"gantt\n  Setup :1d\n  Week :7d\n", {"0", "2", "4", "6", "8"}},
        {"gantt\n  Plan :8M\n  Half :2024-01-15, 6M\n",
         {"fev 2024", "mar 2024", "abr 2024", "mai 2024", "jun 2024", "jul 2024", "ago 2024",
          "set 2024"}},
        {"gantt\n  Setup :30d\n  Decade :2020-01-01, 3650d\n  Wrap :1d\n",
         {"2020", "2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029"}},
        {"gantt\n  Start :2d\n  Century :2024-06-01, 100y\n",
         {"2030", "2040", "2050", "2060", "2070", "2080", "2090", "2100", "2110", "2120"}},
        {"gantt\n  Century :100y\n",
         {"0", "10 anos", "20 anos", "30 anos", "40 anos", "50 anos", "60 anos", "70 anos",
          "80 anos", "90 anos", "100 anos"}},
        {"gantt\n  Year :12M\n",
         {"0", "1 m\u00EAs", "2 meses", "3 meses", "4 meses", "5 meses", "6 meses", "7 meses",
          "8 meses", "9 meses", "10 meses", "11 meses", "12 meses"}},
    };
    for (const Case& c : cases) {
        const auto diagram = MermaidParser::parse(c.source);
        ASSERT_TRUE(diagram) << c.source;
        const auto& chart = std::get<GanttChart>(*diagram);
        const GanttLayout result = layout(chart, testing::fixedMetrics());
        EXPECT_EQ(tickLabels(result), c.ticks) << c.source;
        // The time axis stays about a slide wide, so the schedule reads on a slide (a bar
        // keeps its least width past it).
        double axisEnd = result.labelGutter;
        for (const auto& bar : result.bars)
            axisEnd = std::max(axisEnd, bar.frame.maxX());
        EXPECT_LE(axisEnd - result.labelGutter, 1200 + 7) << c.source;
        // Every task lies on the time axis, the first starting at its start.
        for (const auto& bar : result.bars) {
            EXPECT_GE(bar.frame.minX(), result.labelGutter - 7) << c.source;
            EXPECT_LE(bar.frame.maxX(), result.size.width - 14 + 7) << c.source;
        }
        EXPECT_EQ(result.bars[0].frame.minX(), result.labelGutter) << c.source;
        for (std::size_t i = 1; i < result.ticks.size(); ++i)
            EXPECT_GE(result.ticks[i].x - result.ticks[i - 1].x, 36) << c.source;
    }
}

}  // namespace
}  // namespace coralith
