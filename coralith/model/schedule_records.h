// The time-ordered kinds: gantt charts (tasks on a day axis), timelines (periods with
// events) and user journeys (scored tasks with actors).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct GanttChart {
    // "crit" written with "active" or "done" keeps both: the bar takes that state's fill and
    // the critical outline.
    enum class Status : std::uint8_t {
        normal,
        active,
        done,
        critical,
        activeCritical,
        doneCritical
    };

    // The days the tasks' durations pass over ("excludes weekends", "excludes sunday",
    // "excludes 2024-12-25"): a task lasting some days ends that many days not excluded
    // after its start, and the excluded days are shaded on the scale.
    struct Exclusions {
        std::uint8_t weekdays = 0;  // bit d for weekday d: 0 Sunday, 1 Monday … 6 Saturday
        std::vector<double> days;   // the dates listed, as Julian Day Numbers

        bool empty() const { return weekdays == 0 && days.empty(); }
        // Whether the day a Julian Day Number (with any time of day) falls on is excluded.
        bool excludes(double day) const;
        bool operator==(const Exclusions&) const = default;
        friend void hashAppend(base::Hasher& h, const Exclusions& v) {
            h.combine(v.weekdays, v.days);
        }
    };

    struct Task {
        std::string id;  // as written, else "task" and a running number
        std::string label;
        std::string section;
        double start = 0;   // days from the earliest start of the chart
        double length = 0;  // days; 0 for a milestone
        bool isMilestone = false;
        Status status = Status::normal;

        double end() const { return start + length; }
        const std::string& identity() const { return id; }
        bool operator==(const Task&) const = default;
        friend void hashAppend(base::Hasher& h, const Task& v) {
            h.combine(v.id, v.label, v.section, v.start, v.length, v.isMilestone, v.status);
        }
    };

    std::optional<std::string> title;
    std::vector<Task> tasks;
    std::vector<std::string> sections;
    // Present when the dates are written with a time of day (a date format with hours): the
    // time of day of the earliest start, in days (0 ≤ value < 1). The scale then runs in
    // hours and minutes and its ticks read as clock times.
    std::optional<double> clockStart;
    // Present when the tasks are dated: the Julian Day Number of day 0 (with the time of day
    // of `clockStart` as its fraction), so that a long scale can tick on months and years.
    std::optional<double> firstDay;
    Exclusions excluded;  // applied only to dated tasks, the calendar known
    // How the dates on the time axis are written ("axisFormat %b"), as given.
    std::optional<std::string> axisFormat;

    bool operator==(const GanttChart&) const = default;
    friend void hashAppend(base::Hasher& h, const GanttChart& v) {
        h.combine(v.title, v.tasks, v.sections, v.clockStart, v.firstDay, v.excluded, v.axisFormat);
    }
};

// The status a task's tags give, in any order: "done" or "active" (the later one written),
// marked critical by "crit".
GanttChart::Status ganttStatus(std::optional<GanttChart::Status> state, bool critical);
// Whether the bar carries the critical mark, alone or with another state.
bool isCritical(GanttChart::Status status);

// "normal", "active", "done", "critical", "activeCritical", "doneCritical".
std::string_view rawValue(GanttChart::Status status);
template <>
std::optional<GanttChart::Status> fromRaw(std::string_view raw);

struct Timeline {
    struct Period {
        std::string label;
        std::string section;  // empty before any section line
        std::vector<std::string> events;

        bool operator==(const Period&) const = default;
        friend void hashAppend(base::Hasher& h, const Period& v) {
            h.combine(v.label, v.section, v.events);
        }
    };

    std::optional<std::string> title;
    std::vector<Period> periods;
    std::vector<std::string> sections;

    bool operator==(const Timeline&) const = default;
    friend void hashAppend(base::Hasher& h, const Timeline& v) {
        h.combine(v.title, v.periods, v.sections);
    }
};

struct UserJourney {
    struct Task {
        std::string label;
        std::int64_t score = 1;  // 1 (worst) to 5 (best)
        std::vector<std::string> actors;
        std::string section;

        bool operator==(const Task&) const = default;
        friend void hashAppend(base::Hasher& h, const Task& v) {
            h.combine(v.label, v.score, v.actors, v.section);
        }
    };

    std::optional<std::string> title;
    std::vector<Task> tasks;
    std::vector<std::string> sections;

    bool operator==(const UserJourney&) const = default;
    friend void hashAppend(base::Hasher& h, const UserJourney& v) {
        h.combine(v.title, v.tasks, v.sections);
    }
};

}  // namespace coralith
