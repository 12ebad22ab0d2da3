// Reads the body of a gantt chart: sections and task lines such as
// "Design :d1, 2024-01-01, 3d" or "Build :after d1, 2d", counted in days. Display settings
// (date formats, excluded days and the like) are recognised and ignored.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/schedule_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when the body holds no task line. Starts are rebased so that the earliest task
// starts at day 0.
std::optional<GanttChart> parseGantt(const BodyLines& body);

// The Julian Day Number of a YYYY-MM-DD date ("2000-01-01" gives 2451545); the day is not
// checked against the length of the month.
std::optional<double> dayOrdinal(std::string_view isoDate);

// A duration in days: a bare number of days, or a number followed by "ms", "s", "m", "h",
// "d", "w", "M" or "y". Days, weeks, months and years are capped at 36,500 days.
std::optional<double> durationInDays(std::string_view text);

}  // namespace coralith::MermaidParser
