#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kFontSize = 10.5;
constexpr double kMargin = 14;
constexpr double kRow = 24;
constexpr double kBarInset = 5;
constexpr double kBarHeight = 14;
constexpr double kMilestone = 14;
constexpr double kMinBar = 3;
constexpr double kBottomBand = 18;
constexpr double kTimeAxis = 360;
constexpr double kMinDayWidth = 3;
constexpr double kMaxDayWidth = 36;
constexpr double kLabelEnd = 8;  // from a task label's end to the gutter

double gutterFor(const GanttChart& chart, const TextMeasurer& measure) {
    if (chart.tasks.empty())
        return 84;
    double widest = 0;
    for (const auto& task : chart.tasks)
        widest = std::max(widest, measure(task.label, kFontSize).width);
    if (widest <= 40)
        return 64;
    // Labels are not shortened: one wider than the held gutter still starts at the margin.
    if (widest > 180)
        return std::max(204.0, widest + kLabelEnd + kMargin);
    return widest + 14 + 10;
}

// Days of records built in code may be anything; the parser's are finite.
double finiteDays(double days) {
    return std::isfinite(days) ? days : 0.0;
}

// A whole number of days in plain decimal digits, however large.
std::string dayLabel(double day) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, day, std::chars_format::fixed, 0);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// A time of day as "HH:mm", wrapping at midnight.
std::string clockLabel(double days) {
    const auto minutes = static_cast<long long>(std::llround(days * 1440));
    const long long ofDay = ((minutes % 1440) + 1440) % 1440;
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", ofDay / 60, ofDay % 60);
    return buffer;
}

// The tick step of a clock scale: the first round step, in minutes, that gives at most
// eight ticks over the span.
double clockStepMinutes(double spanMinutes) {
    static constexpr double kSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 180, 240, 360, 720, 1440};
    for (const double step : kSteps) {
        if (spanMinutes / step <= 8) {
            return step;
        }
    }
    return 1440 * std::ceil(spanMinutes / 1440 / 8);
}

constexpr double kTickFontSize = 9;
constexpr double kTickLabelDrop = 9;

// The surface grown, and the content moved, to hold a title wider than the schedule and tick
// labels reaching past its end.
void holdTexts(GanttLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& bar : result.bars)
        if (!bar.label.empty())
            placed.addEndingAt(bar.labelPoint, measure(bar.label, kFontSize));
    for (const auto& tick : result.ticks)
        placed.addCentred({tick.x, tick.bottom + kTickLabelDrop},
                          measure(tick.label, kTickFontSize));
    const SurfaceFit fit =
        fitSurface(result.size, placed, kMargin, titleWidth(result.title, measure));
    result.size = fit.size;
    if (!fit.moves())
        return;
    result.labelGutter += fit.dx;
    for (auto& bar : result.bars) {
        bar.frame = bar.frame.offsetBy(fit.dx, fit.dy);
        bar.labelPoint = offsetPoint(bar.labelPoint, fit.dx, fit.dy);
    }
    for (auto& band : result.sections)
        band.frame = band.frame.offsetBy(fit.dx, fit.dy);
    for (auto& tick : result.ticks) {
        tick.x += fit.dx;
        tick.top += fit.dy;
        tick.bottom += fit.dy;
    }
}

}  // namespace

GanttLayout layout(const GanttChart& chart, const TextMeasurer& measure) {
    GanttLayout result;
    result.title = chart.title;
    const double top = chart.title ? 38 : kMargin;
    const double gutter = gutterFor(chart, measure);
    result.labelGutter = gutter;

    double end = 0;
    for (const auto& task : chart.tasks)
        end = std::max(end, finiteDays(task.start) + finiteDays(task.length));
    double total = 1;
    double scale = kMaxDayWidth;
    // A schedule written in times of day spreads its span, at least an hour, over the time
    // axis; a day scale would squeeze an afternoon into a few points.
    const bool clock = chart.clockStart && std::isfinite(*chart.clockStart);
    if (clock) {
        total = chart.tasks.empty() ? 1.0 / 24 : std::max(end, 1.0 / 24);
        scale = std::max(kTimeAxis / total, kMinDayWidth);
    } else if (!chart.tasks.empty() && end > 1) {
        total = end;
        scale = std::clamp(kTimeAxis / end, kMinDayWidth, kMaxDayWidth);
    }

    for (std::size_t i = 0; i < chart.tasks.size(); ++i) {
        const auto& task = chart.tasks[i];
        const double rowTop = top + kRow * static_cast<double>(i);
        const double left = gutter + scale * finiteDays(task.start);
        const Rect frame =
            task.isMilestone
                ? Rect{left - kMilestone / 2, rowTop + kBarInset, kMilestone, kMilestone}
                : Rect{left, rowTop + kBarInset, std::max(scale * finiteDays(task.length), kMinBar),
                       kBarHeight};
        result.bars.push_back(
            {task.label, frame, {gutter - kLabelEnd, rowTop + 12}, task.isMilestone, task.status});
    }

    std::unordered_map<std::string, int> sectionColor;
    for (std::size_t s = 0; s < chart.sections.size(); ++s)
        sectionColor.try_emplace(parsing::keyOf(chart.sections[s]), static_cast<int>(s));
    for (std::size_t first = 0; first < chart.tasks.size();) {
        const std::string& section = chart.tasks[first].section;
        std::size_t last = first + 1;
        while (last < chart.tasks.size() && parsing::sameKey(chart.tasks[last].section, section))
            ++last;
        if (!section.empty()) {
            const auto color = sectionColor.find(parsing::keyOf(section));
            result.sections.push_back(
                {section,
                 {kMargin, top + kRow * static_cast<double>(first),
                  gutter - kMargin + scale * total, kRow * static_cast<double>(last - first)},
                 color == sectionColor.end() ? 0 : color->second});
        }
        first = last;
    }

    const double bottom = top + kRow * static_cast<double>(chart.tasks.size());
    if (clock) {
        // Ticks on round clock times from the first one at or after the earliest start.
        const double step = clockStepMinutes(total * 1440) / 1440;
        const double origin = *chart.clockStart;
        const double first = std::ceil(origin / step - 1e-9) * step - origin;
        for (double k = 0; first + k * step <= total + 1e-9; ++k) {
            const double d = first + k * step;
            result.ticks.push_back({gutter + scale * d, clockLabel(origin + d), top, bottom});
        }
        result.size = {gutter + scale * total + kMargin, bottom + kBottomBand + kMargin};
        holdTexts(result, measure);
        return result;
    }
    const double quarter = std::floor(total * 0.25);
    const double step = quarter >= 2 ? quarter : 1;
    // At most five ticks once the quarter is 2 or more, at most eight below that.
    for (double k = 0; k * step <= total; ++k)
        result.ticks.push_back({gutter + scale * k * step, dayLabel(k * step), top, bottom});

    result.size = {gutter + scale * total + kMargin, bottom + kBottomBand + kMargin};
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
