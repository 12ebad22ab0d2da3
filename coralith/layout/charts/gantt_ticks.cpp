#include "coralith/layout/charts/gantt_ticks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "coralith/layout/charts/gantt_axis_format.h"
#include "coralith/model/calendar_days.h"

namespace coralith {

namespace {

// A schedule longer than this ticks on months or years rather than on days.
constexpr double kLongSchedule = 180;
constexpr double kDaysPerMonth = 30;  // the parser's month and year durations
constexpr double kDaysPerYear = 365;
constexpr double kSecondsPerDay = 86'400;
// The least room between the labels of neighbouring ticks of a schedule shorter than a day.
constexpr double kTickLabelGap = 12;

// The months as the ticks of a dated schedule write them.
constexpr const char* kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};

// A whole number in plain decimal digits, however large.
std::string dayLabel(double day) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, day, std::chars_format::fixed, 0);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Whether `firstDay` is a Julian Day Number the calendar can read as a date.
bool datable(std::optional<double> firstDay) {
    return firstDay && std::isfinite(*firstDay) && *firstDay >= 0 && *firstDay <= 1e15;
}

// The date of the day `day` falls on, as "19 set".
std::string dateLabel(double day) {
    const CalendarDate date = calendarDate(static_cast<std::int64_t>(std::floor(day)));
    return std::to_string(date.day) + " " + kMonths[date.month - 1];
}

// How finely a clock tick reads: to the minute ("HH:mm"), or to the second with 0 to 3
// decimals ("HH:mm:ss", "HH:mm:ss.250").
struct ClockReading {
    bool minutes = true;
    int decimals = 0;
};

// The reading that writes every multiple of a step of `seconds` as its own time.
ClockReading readingFor(double seconds) {
    if (seconds >= 60)
        return {};
    if (seconds >= 1)
        return {false, 0};
    return {false, seconds >= 0.1 ? 1 : seconds >= 0.01 ? 2 : 3};
}

// A time of day, `days` from midnight, as the reading writes it, wrapping at midnight.
std::string clockLabel(double days, ClockReading reading) {
    char buffer[72];  // room for any three numbers
    if (reading.minutes) {
        const auto minutes = static_cast<long long>(std::llround(days * 1440));
        const long long ofDay = ((minutes % 1440) + 1440) % 1440;
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", ofDay / 60, ofDay % 60);
        return buffer;
    }
    static constexpr std::array<long long, 4> kPerSecond = {1, 10, 100, 1000};
    const long long perSecond = kPerSecond[static_cast<std::size_t>(reading.decimals)];
    const long long perDay = 86'400 * perSecond;
    const auto units = static_cast<long long>(std::llround(days * static_cast<double>(perDay)));
    const long long ofDay = ((units % perDay) + perDay) % perDay;
    const long long seconds = ofDay / perSecond;
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    std::string label = buffer;
    if (reading.decimals > 0) {
        const std::string fraction = std::to_string(ofDay % perSecond);
        label += '.' +
                 std::string(static_cast<std::size_t>(reading.decimals) - fraction.size(), '0') +
                 fraction;
    }
    return label;
}

// A time from the start in the unit of a step of `stepSeconds`: "250 ms", "15 s", "10 min",
// "2 h".
std::string elapsedLabel(double days, double stepSeconds) {
    const double seconds = days * kSecondsPerDay;
    if (stepSeconds < 1)
        return dayLabel(std::round(seconds * 1000)) + " ms";
    if (stepSeconds < 60)
        return dayLabel(std::round(seconds)) + " s";
    if (stepSeconds < 3600)
        return dayLabel(std::round(seconds / 60)) + " min";
    return dayLabel(std::round(seconds / 3600)) + " h";
}

// The ticks of a schedule shorter than a day on round times from the first one at or after
// `origin` (days after midnight for clock times, else 0), each labelled by `labelOf(time,
// step in seconds)`. The step is the first round one, from a millisecond to half a day, that
// gives at most eight steps over the schedule and leaves its labels room apart.
template <typename LabelOf>
std::vector<GanttTickMark> roundTimeTicks(double origin, double total, double scale,
                                          const TextMeasurer& measure, const LabelOf& labelOf) {
    static constexpr double kStepSeconds[] = {
        0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,  0.2,  0.5,  1,     2,     5,     10,   15,
        30,    60,    120,   300,  600,  900,  1800, 3600, 7200, 10800, 14400, 21600, 43200};
    double stepSeconds = kSecondsPerDay;  // where no shorter step fits
    for (const double seconds : kStepSeconds) {
        const double days = seconds / kSecondsPerDay;
        if (total / days > 8)
            continue;
        // The label at the schedule's end is the longest of an elapsed time, as long as any
        // of a clock time.
        const double width = measure(labelOf(origin + total, seconds), kGanttTickFontSize).width;
        if (scale * days >= width + kTickLabelGap) {
            stepSeconds = seconds;
            break;
        }
    }
    const double step = stepSeconds / kSecondsPerDay;
    std::vector<GanttTickMark> ticks;
    const double first = std::ceil(origin / step - 1e-9) * step - origin;
    for (double k = 0; first + k * step <= total + step * 1e-6; ++k) {
        const double d = first + k * step;
        ticks.push_back({d, labelOf(origin + d, stepSeconds)});
    }
    return ticks;
}

// The tick step of a clock scale longer than a day, in hours: the first round step that gives
// at most eight ticks; none beyond eight days, which tick on days.
std::optional<double> hourStep(double spanHours) {
    static constexpr double kSteps[] = {1, 2, 3, 4, 6, 12, 24};
    for (const double step : kSteps) {
        if (spanHours / step <= 8) {
            return step;
        }
    }
    return std::nullopt;
}

// The ticks of a schedule longer than half a year: on months (every 1, 2, 3 or 6) up to
// three years, on years (every 1, 2 or 5 times a power of ten) beyond, at most a dozen steps.
// A dated schedule ticks on the first of the month or of the year with the date ("jan 2025",
// "2030"); one counted from day 0 on multiples of 30 or 365 days ("6 meses", "10 anos").
std::vector<GanttTickMark> longTicks(double total, std::optional<double> firstDay) {
    std::vector<GanttTickMark> ticks;
    if (!std::isfinite(total))
        return ticks;
    const bool inMonths = total <= 3 * kDaysPerYear;
    double step = 1;  // months or years
    if (inMonths) {
        for (const double months : {1.0, 2.0, 3.0, 6.0}) {
            step = months;
            if (total / (kDaysPerMonth * months) <= 12)
                break;
        }
    } else {
        const double years = total / kDaysPerYear;
        for (double power = 1; std::isfinite(power); power *= 10) {
            if (years / power <= 12) {
                step = power;
                break;
            }
            if (years / (2 * power) <= 12) {
                step = 2 * power;
                break;
            }
            if (years / (5 * power) <= 12) {
                step = 5 * power;
                break;
            }
        }
    }
    if (!datable(firstDay)) {
        const double days = step * (inMonths ? kDaysPerMonth : kDaysPerYear);
        const char* unit = inMonths ? " meses" : " anos";
        const char* one = inMonths ? " mês" : " ano";
        for (double k = 0; k * days <= total; ++k) {
            const double count = k * step;
            ticks.push_back({k * days, k == 0       ? std::string("0")
                                       : count == 1 ? dayLabel(count) + one
                                                    : dayLabel(count) + unit});
        }
        return ticks;
    }
    const auto first = static_cast<std::int64_t>(std::floor(*firstDay));
    const CalendarDate start = calendarDate(first);
    const auto whole = static_cast<std::int64_t>(step);
    if (inMonths) {
        // Months counted from year 0, so that every second or third month falls alike.
        std::int64_t month = start.year * 12 + (start.month - 1);
        month = (month + whole - 1) / whole * whole;
        if (month == start.year * 12 + (start.month - 1) && start.day > 1)
            month += whole;
        for (;; month += whole) {
            const double day =
                static_cast<double>(julianDay(month / 12, month % 12 + 1, 1)) - *firstDay;
            if (day > total)
                break;
            ticks.push_back(
                {day, std::string(kMonths[month % 12]) + " " + dayLabel(double(month / 12))});
        }
        return ticks;
    }
    std::int64_t year = (start.year + whole - 1) / whole * whole;
    if (year == start.year && (start.month > 1 || start.day > 1))
        year += whole;
    for (;; year += whole) {
        const double day = static_cast<double>(julianDay(year, 1, 1)) - *firstDay;
        if (day > total)
            break;
        ticks.push_back({day, dayLabel(static_cast<double>(year))});
    }
    return ticks;
}

}  // namespace

namespace {

// The ticks of the schedule before any axis format: see ganttTicks.
std::vector<GanttTickMark> plainTicks(const GanttChart& chart, double total, double scale,
                                      const TextMeasurer& measure) {
    if (total > kLongSchedule)
        return longTicks(total, chart.firstDay);
    const bool clock = chart.clockStart && std::isfinite(*chart.clockStart);
    std::vector<GanttTickMark> ticks;
    // A schedule in times of day a day to a few days long ticks in hours from its start
    // ("0 h", "12 h", "24 h"): clock times would repeat every day, and a day step would read
    // "00:00" on every tick. Longer ones tick on days below.
    if (clock && total >= 1) {
        if (const std::optional<double> hours = hourStep(total * 24)) {
            for (double k = 0; k * *hours <= total * 24 + 1e-9; ++k)
                ticks.push_back({k * *hours / 24, dayLabel(k * *hours) + " h"});
            return ticks;
        }
    }
    // Shorter than a day: on clock times when the schedule is written in them, else on the
    // time from its start.
    if (clock && total < 1) {
        return roundTimeTicks(*chart.clockStart, total, scale, measure,
                              [](double days, double stepSeconds) {
                                  return clockLabel(days, readingFor(stepSeconds));
                              });
    }
    if (total < 1)
        return roundTimeTicks(0, total, scale, measure, elapsedLabel);
    const double quarter = std::floor(total * 0.25);
    const double step = quarter >= 2 ? quarter : 1;
    // At most five ticks once the quarter is 2 or more, at most eight below that; a dated
    // schedule's ticks read as the dates they fall on, others count the days from the start.
    const bool dated = datable(chart.firstDay);
    for (double k = 0; k * step <= total; ++k)
        ticks.push_back(
            {k * step, dated ? dateLabel(*chart.firstDay + k * step) : dayLabel(k * step)});
    return ticks;
}

// The ticks of a dated schedule whose axis format writes months or years only: on the first
// of the month or year, as a long schedule ticks, or at its start when none falls within it.
std::vector<GanttTickMark> calendarTicks(const GanttChart& chart, double total) {
    std::vector<GanttTickMark> ticks = longTicks(std::max(total, 1.0), chart.firstDay);
    if (ticks.empty())
        ticks.push_back({0, ""});
    return ticks;
}

}  // namespace

std::vector<GanttTickMark> ganttTicks(const GanttChart& chart, double total, double scale,
                                      const TextMeasurer& measure) {
    if (!chart.axisFormat || !datable(chart.firstDay) || !axisFormatKnown(*chart.axisFormat))
        return plainTicks(chart, total, scale, measure);
    // A dated schedule's ticks read as its axis format writes them, on the days, months or
    // years that format tells apart; a tick reading like the one before it, or with too little
    // room for its label beside it, is left out.
    const std::string& format = *chart.axisFormat;
    std::vector<GanttTickMark> ticks = axisFormatDetail(format) >= AxisFormatDetail::day
                                           ? plainTicks(chart, total, scale, measure)
                                           : calendarTicks(chart, total);
    std::vector<GanttTickMark> kept;
    double keptHalf = 0;
    for (GanttTickMark& tick : ticks) {
        tick.label = formattedAxisDate(*chart.firstDay + tick.day, format);
        const double half = measure(tick.label, kGanttTickFontSize).width / 2;
        if (!kept.empty() &&
            (tick.label == kept.back().label ||
             (tick.day - kept.back().day) * scale < keptHalf + half + kTickLabelGap))
            continue;
        kept.push_back(std::move(tick));
        keptHalf = half;
    }
    return kept;
}

}  // namespace coralith
