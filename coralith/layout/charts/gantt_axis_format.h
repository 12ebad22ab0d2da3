// The dates on a gantt chart's time axis written the way its "axisFormat" asks: the
// strftime-style directives of the chart's text ("%b", "%d/%m", "%Y-%m-%d", "%H:%M"), with the
// names of months and weekdays in Portuguese, and what a format shows, so that the axis ticks
// on the days, months or years it can tell apart.
#pragma once

#include <string>
#include <string_view>

namespace coralith {

// The finest part of a date a format writes.
enum class AxisFormatDetail { year, month, day, time };

AxisFormatDetail axisFormatDetail(std::string_view format);

// Whether every directive of the format is one the axis writes.
bool axisFormatKnown(std::string_view format);

// The moment `day` (a Julian Day Number with the time of day as its fraction) as `format`
// writes it. A directive the axis does not know is kept as written.
std::string formattedAxisDate(double day, std::string_view format);

}  // namespace coralith
