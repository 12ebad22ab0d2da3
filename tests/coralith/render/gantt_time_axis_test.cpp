// Schedules written in times of day and lasting seconds to hours, read by the parser and
// drawn as a scene: the axis spans the schedule, each bar is as long as its task, and the
// ticks read as the times they stand at, each its own, clear of the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/mermaid_renderer.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

struct Case {
    const char* name;
    const char* source;
    std::vector<double> seconds;  // each task's length, in task order
    double startOfDay;            // the earliest start, in seconds after midnight
};

const Case kCases[] = {
    // Unix seconds, every task from the epoch, as a chart of ages in seconds writes them.
    {"gantt_unix_seconds",
     "gantt\n  title Idade das pend\u00EAncias\n  dateFormat X\n  axisFormat %s\n"
     "  section P1\n  71 : 0, 71\n  section P2\n  36 : 0, 36\n  section P3\n  9 : 0, 9\n"
     "  section P4\n  5 : 0, 5\n",
     {71, 36, 9, 5},
     0},
    // Unix milliseconds: a request of under a second and its parts.
    {"gantt_unix_milliseconds",
     "gantt\n  dateFormat x\n  Requisi\u00E7\u00E3o : r, 1000, 1420\n"
     "  DNS : 1000, 1035\n  Resposta : 1035, 1420\n",
     {0.42, 0.035, 0.385},
     1},
    // Minutes of a morning.
    {"gantt_minutes_of_a_morning",
     "gantt\n  dateFormat HH:mm\n  Abertura : a, 09:00, 09:05\n"
     "  Palestra : b, after a, 12m\n  Perguntas : 09:17, 09:20\n",
     {300, 720, 180},
     9 * 3600},
    // Seconds of a minute, written to the second.
    {"gantt_seconds_of_a_run",
     "gantt\n  dateFormat HH:mm:ss\n  Aquecimento : a, 10:00:00, 10:00:40\n"
     "  Corrida : b, after a, 75s\n  Pausa : after b, 20s\n",
     {40, 75, 20},
     10 * 3600},
    // Durations of minutes and seconds without a time format: ticked on the time from the
    // start.
    {"gantt_minutes_without_a_time_format",
     "gantt\n  Compilar : c, 30m\n  Testar : t, after c, 15m\n  Publicar : 90s\n",
     {1800, 900, 90},
     0},
    {"gantt_seconds_without_a_time_format",
     "gantt\n  dateFormat YYYY-MM-DD\n  Aquecer : a, 2024-05-01, 20s\n  Medir : 45s\n",
     {20, 45},
     0},
    // A whole day from six in the morning: the clock would read "06:00" at both ends.
    {"gantt_a_whole_day", "gantt\n  dateFormat HH:mm\n  Turno : 06:00, 24h\n", {86400}, 6 * 3600},
};

// The seconds a tick label names: a clock time ("HH:mm", "HH:mm:ss", "HH:mm:ss.250") after
// midnight, a time from the start ("12 h", "10 min", "15 s", "250 ms"), or seconds alone.
std::optional<double> secondsOf(const std::string& label) {
    if (label.find(':') == std::string::npos) {
        double value = 0;
        char unit[8] = {};
        const int read = std::sscanf(label.c_str(), "%lf %7s", &value, unit);
        if (read == 1)  // "axisFormat %s": seconds since 1970 alone
            return value;
        if (read != 2)
            return std::nullopt;
        const std::string u = unit;
        if (u == "h")
            return value * 3600;
        if (u == "min")
            return value * 60;
        if (u == "s")
            return value;
        if (u == "ms")
            return value / 1000;
        return std::nullopt;
    }
    int h = 0, m = 0;
    double s = 0;
    const int read = std::sscanf(label.c_str(), "%d:%d:%lf", &h, &m, &s);
    if (read < 2)
        return std::nullopt;
    return h * 3600.0 + m * 60.0 + (read == 3 ? s : 0);
}

bool apart(const Rect& a, const Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() ||
           b.maxY() <= a.minY();
}

TEST(GanttTimeAxisTest, SpansTheScheduleAndReadsAsItsTimes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto diagram = MermaidParser::parse(c.source);
        ASSERT_TRUE(diagram);
        const auto* chart = std::get_if<GanttChart>(&*diagram);
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->tasks.size(), c.seconds.size());
        for (std::size_t i = 0; i < c.seconds.size(); ++i)
            EXPECT_NEAR(chart->tasks[i].length * 86400, c.seconds[i], 1e-4) << i;

        const auto scene =
            MermaidRenderer::renderScene(c.source, testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(scene);
        std::vector<Rect> bars;
        std::vector<RenderScene::Text> ticks;
        for (const auto& element : scene->elements) {
            if (const auto* shape = std::get_if<RenderScene::Shape>(&element))
                if (const auto* box = std::get_if<RenderScene::RoundedRect>(&shape->path);
                    box && box->radius == 3)
                    bars.push_back(box->rect);
            if (const auto* text = std::get_if<RenderScene::Text>(&element);
                text && text->fontSize == 9)
                ticks.push_back(*text);
        }
        ASSERT_EQ(bars.size(), c.seconds.size());

        // Each bar as long as its task; the schedule spans most of the axis.
        const std::size_t longest = static_cast<std::size_t>(
            std::max_element(c.seconds.begin(), c.seconds.end()) - c.seconds.begin());
        const double perSecond = bars[longest].width / c.seconds[longest];
        double span = 0;
        for (const auto& task : chart->tasks)
            span = std::max(span, task.end() * 86400);
        EXPECT_GE(perSecond * span, 300);
        for (std::size_t i = 0; i < bars.size(); ++i)
            EXPECT_NEAR(bars[i].width, perSecond * c.seconds[i], 0.5) << i;

        // Ticks over the whole schedule, each standing at the time it names, no two alike
        // and none over another.
        ASSERT_GE(ticks.size(), 3u);
        const double origin = std::min_element(bars.begin(), bars.end(), [](auto& a, auto& b) {
                                  return a.minX() < b.minX();
                              })->minX();
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const auto seconds = secondsOf(ticks[i].string);
            ASSERT_TRUE(seconds) << ticks[i].string;
            const bool clock = ticks[i].string.find(':') != std::string::npos;
            EXPECT_NEAR(ticks[i].center.x,
                        origin + perSecond * (*seconds - (clock ? c.startOfDay : 0)), 0.5)
                << ticks[i].string;
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NE(ticks[i].string, ticks[j].string);
                EXPECT_TRUE(apart(testing::textFrame(ticks[i]), testing::textFrame(ticks[j])))
                    << ticks[j].string << " / " << ticks[i].string;
            }
        }
        EXPECT_LE(ticks.back().center.x - ticks.front().center.x, perSecond * span + 0.5);
        EXPECT_GE(ticks.back().center.x - ticks.front().center.x, perSecond * span * 0.5);

        const auto picture =
            MermaidRenderer::image(c.source, testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(picture);
        EXPECT_EQ(testing::pictureFault(*picture), "");
        testing::savePicture(picture->rasterize(2), std::string(c.name) + ".png");
    }
}

}  // namespace
}  // namespace coralith
