// Days of the proleptic Gregorian calendar as Julian Day Numbers, the count the gantt parser
// dates its tasks in, and back to a calendar date for the ticks that read as months and years.
#pragma once

#include <cstdint>

namespace coralith {

struct CalendarDate {
    std::int64_t year = 0;
    int month = 1;  // 1 … 12
    int day = 1;    // 1 … 31
    bool operator==(const CalendarDate&) const = default;
};

// The Julian Day Number of a date; 2000-01-01 gives 2451545. Days past the end of a month
// run on into the next one. Years of 0 and later keep every term positive, so integer
// division is floor division here.
constexpr std::int64_t julianDay(std::int64_t year, std::int64_t month, std::int64_t day) {
    const std::int64_t a = month < 3 ? 1 : 0;
    const std::int64_t y = year + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The date of a Julian Day Number of 0 or more.
constexpr CalendarDate calendarDate(std::int64_t julianDayNumber) {
    const std::int64_t a = julianDayNumber + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    return {100 * b + d - 4800 + m / 10, static_cast<int>(m + 3 - 12 * (m / 10)),
            static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

}  // namespace coralith
