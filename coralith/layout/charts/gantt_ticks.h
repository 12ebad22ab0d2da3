// Where the gantt chart's time axis is ticked and what each tick reads: the dates of a dated
// schedule's days ("19 set"), else days counted from the start, clock times (to the minute, second
// or millisecond the step needs) for a schedule written in times of day shorter than a day, the
// time from the start ("15 s", "10 min") for any other schedule shorter than a day, hours from the
// start over a few days, months and years over a long schedule.
#pragma once

#include <string>
#include <vector>

#include "coralith/layout/text_measurer.h"
#include "coralith/model/schedule_records.h"

namespace coralith {

struct GanttTickMark {
    double day = 0;  // from the chart's start
    std::string label;
};

// The font size the tick labels are drawn at.
inline constexpr double kGanttTickFontSize = 9;

// The schedule `total` days long, drawn `scale` points per day: its tick marks in time order.
// Labels of neighbouring ticks keep apart when measured by `measure` at the tick font size.
std::vector<GanttTickMark> ganttTicks(const GanttChart& chart, double total, double scale,
                                      const TextMeasurer& measure);

}  // namespace coralith
