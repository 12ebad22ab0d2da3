#include "coralith/layout/charts/gantt_axis_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "coralith/model/calendar_days.h"

namespace coralith {

namespace {

constexpr const char* kMonthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
constexpr const char* kMonthLong[] = {"janeiro",  "fevereiro", "março",    "abril",
                                      "maio",     "junho",     "julho",    "agosto",
                                      "setembro", "outubro",   "novembro", "dezembro"};
// From Sunday, as the Julian Day Number plus one counts them modulo 7.
constexpr const char* kWeekdayShort[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
constexpr const char* kWeekdayLong[] = {"domingo",      "segunda-feira", "terça-feira",
                                        "quarta-feira", "quinta-feira",  "sexta-feira",
                                        "sábado"};

std::string padded(std::int64_t value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    return buffer;
}

}  // namespace

bool axisFormatKnown(std::string_view format) {
    static constexpr std::string_view kKnown = "YymbBqdejaAuwUWHIpMSLsQ%";
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 == format.size() || kKnown.find(format[i + 1]) == std::string_view::npos)
            return false;
        ++i;
    }
    return true;
}

AxisFormatDetail axisFormatDetail(std::string_view format) {
    AxisFormatDetail detail = AxisFormatDetail::year;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const char c = format[++i];
        AxisFormatDetail shown = detail;
        switch (c) {
            case 'H':
            case 'I':
            case 'M':
            case 'S':
            case 'L':
            case 'p':
            case 's':
            case 'Q':
                shown = AxisFormatDetail::time;
                break;
            case 'd':
            case 'e':
            case 'j':
            case 'a':
            case 'A':
            case 'U':
            case 'W':
            case 'u':
            case 'w':
                shown = AxisFormatDetail::day;
                break;
            case 'b':
            case 'B':
            case 'm':
            case 'q':
                shown = AxisFormatDetail::month;
                break;
            default:
                break;
        }
        if (shown > detail)
            detail = shown;
    }
    return detail;
}

std::string formattedAxisDate(double day, std::string_view format) {
    const double whole = std::floor(day);
    const auto number = static_cast<std::int64_t>(whole);
    const CalendarDate date = calendarDate(number);
    const auto ms = static_cast<std::int64_t>(std::llround((day - whole) * 86'400'000));
    const std::int64_t hour = ms / 3'600'000 % 24;
    const std::int64_t minute = ms / 60'000 % 60;
    const std::int64_t second = ms / 1000 % 60;
    const auto weekday = static_cast<std::size_t>((number + 1) % 7);
    const std::int64_t dayOfYear = number - julianDay(date.year, 1, 1) + 1;
    const auto month = static_cast<std::size_t>(date.month - 1);
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        const char c = format[++i];
        switch (c) {
            case 'Y':
                text += std::to_string(date.year);
                break;
            case 'y':
                text += padded(date.year % 100, 2);
                break;
            case 'm':
                text += padded(date.month, 2);
                break;
            case 'b':
                text += kMonthShort[month];
                break;
            case 'B':
                text += kMonthLong[month];
                break;
            case 'q':
                text += std::to_string(month / 3 + 1);
                break;
            case 'd':
                text += padded(date.day, 2);
                break;
            case 'e':
                text += std::to_string(date.day);
                break;
            case 'j':
                text += padded(dayOfYear, 3);
                break;
            case 'a':
                text += kWeekdayShort[weekday];
                break;
            case 'A':
                text += kWeekdayLong[weekday];
                break;
            case 'u':
                text += std::to_string(weekday == 0 ? 7 : weekday);
                break;
            case 'w':
                text += std::to_string(weekday);
                break;
            case 'U':
                text += padded((dayOfYear + 6 - static_cast<std::int64_t>(weekday)) / 7, 2);
                break;
            case 'W':
                text +=
                    padded((dayOfYear + 6 - static_cast<std::int64_t>((weekday + 6) % 7)) / 7, 2);
                break;
            case 'H':
                text += padded(hour, 2);
                break;
            case 'I':
                text += padded(hour % 12 == 0 ? 12 : hour % 12, 2);
                break;
            case 'p':
                text += hour < 12 ? "AM" : "PM";
                break;
            case 'M':
                text += padded(minute, 2);
                break;
            case 'S':
                text += padded(second, 2);
                break;
            case 'L':
                text += padded(ms % 1000, 3);
                break;
            case 's':
            case 'Q': {
                // Seconds or milliseconds since 1970-01-01 00:00.
                const double since = (day - static_cast<double>(julianDay(1970, 1, 1))) *
                                     (c == 's' ? 86'400 : 86'400'000);
                text += std::to_string(std::llround(since));
                break;
            }
            case '%':
                text += '%';
                break;
            default:
                text += '%';
                text += c;
                break;
        }
    }
    return text;
}

}  // namespace coralith
