#include "coralith/parse/gantt_parser.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/text.h"
#include "coralith/model/calendar_days.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

constexpr double maximumDays = 36500;

bool isSettingWord(std::string_view word) {
    static constexpr std::string_view settings[] = {
        "dateformat", "axisformat",  "todaymarker", "tickinterval", "excludes",
        "includes",   "weekday",     "weekend",     "click",        "inclusiveenddates",
        "topaxis",    "displaymode", "acctitle",    "accdescr"};
    const std::string lower = base::text::lowercased(word);
    return std::find(std::begin(settings), std::end(settings), lower) != std::end(settings);
}

}  // namespace

std::optional<double> dayOrdinal(std::string_view isoDate) {
    const std::vector<std::string_view> pieces = splitOmittingEmpty(isoDate, "-");
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    const auto year = integerValue(pieces[0]);
    const auto month = integerValue(pieces[1]);
    const auto day = integerValue(pieces[2]);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31 ||
        base::text::graphemeCount(pieces[0]) != 4) {
        return std::nullopt;
    }
    return static_cast<double>(julianDay(*year, *month, *day));
}

namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pattern fields, longest first so that "YYYY" is not read as two "YY".
constexpr std::string_view kFields[] = {"YYYY", "YY", "MM", "DD", "HH", "hh", "mm", "ss",
                                        "M",    "D",  "H",  "h",  "m",  "s",  "A",  "a"};

// "X" and "x" stand alone: the date is a Unix time in seconds or in milliseconds.
bool isUnixTimePattern(std::string_view pattern) {
    return pattern == "X" || pattern == "x";
}

std::string_view fieldAt(std::string_view pattern) {
    for (const std::string_view field : kFields) {
        if (startsWith(pattern, field)) {
            return field;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string_view> datePatternOf(std::string_view line) {
    const std::vector<std::string_view> lineWords = words(line);
    if (lineWords.empty() || base::text::lowercased(lineWords.front()) != "dateformat") {
        return std::nullopt;
    }
    const auto after =
        static_cast<std::size_t>(lineWords.front().data() - line.data()) + lineWords.front().size();
    return trimmed(line.substr(after));
}

bool readsDatePattern(std::string_view pattern) {
    // The ISO form in any letter case is the default reading.
    if (base::text::asciiLowercased(pattern) == "yyyy-mm-dd" || isUnixTimePattern(pattern)) {
        return true;
    }
    // Every run of one letter must be a whole field ("DDD", "MMM", "Do" and "X" are not) or
    // the "T" between a date and its time.
    for (std::size_t at = 0; at < pattern.size();) {
        if (!base::text::isAsciiLetter(pattern[at])) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < pattern.size() && pattern[end] == pattern[at]) {
            ++end;
        }
        const std::string_view run = pattern.substr(at, end - at);
        if (run != "T" &&
            std::find(std::begin(kFields), std::end(kFields), run) == std::end(kFields)) {
            return false;
        }
        at = end;
    }
    return true;
}

bool patternHasTimeOfDay(std::string_view pattern) {
    return isUnixTimePattern(pattern) || pattern.find('H') != std::string_view::npos ||
           pattern.find('h') != std::string_view::npos;
}

std::optional<double> formattedDate(std::string_view text, std::string_view pattern) {
    if (isUnixTimePattern(pattern)) {
        const auto time = finiteDouble(text);
        if (!time) {
            return std::nullopt;
        }
        const double perDay = pattern == "X" ? 86'400 : 86'400'000;
        return static_cast<double>(julianDay(1970, 1, 1)) + *time / perDay;
    }
    std::int64_t year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
    std::optional<bool> afternoon;
    std::size_t at = 0;
    while (!pattern.empty()) {
        const std::string_view field = fieldAt(pattern);
        if (field.empty()) {
            if (at >= text.size() || text[at] != pattern.front()) {
                return std::nullopt;
            }
            ++at;
            pattern.remove_prefix(1);
            continue;
        }
        pattern.remove_prefix(field.size());
        if (field == "A" || field == "a") {
            const std::string marker = base::text::asciiLowercased(text.substr(at, 2));
            if (marker != "am" && marker != "pm") {
                return std::nullopt;
            }
            afternoon = marker == "pm";
            at += 2;
            continue;
        }
        // Doubled fields take exactly their width, single ones one or two digits (four for
        // a year written "YYYY").
        const std::size_t most = field == "YYYY" ? 4 : 2;
        const std::size_t least = field.size() == 1 ? 1 : field.size();
        std::size_t length = 0;
        std::int64_t value = 0;
        while (length < most && at + length < text.size() && isAsciiDigit(text[at + length])) {
            value = value * 10 + (text[at + length] - '0');
            ++length;
        }
        if (length < least) {
            return std::nullopt;
        }
        at += length;
        switch (field.front()) {
            case 'Y':
                year = field == "YY" ? 2000 + value : value;
                break;
            case 'M':
                month = value;
                break;
            case 'D':
                day = value;
                break;
            case 'H':
            case 'h':
                hour = value;
                break;
            case 'm':
                minute = value;
                break;
            default:
                second = value;
                break;
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    if (afternoon) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (*afternoon ? 12 : 0);
    }
    if (hour > 24 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    double days = 0;
    if (year >= 0 || month >= 0 || day >= 0) {
        const std::int64_t y = year < 0 ? 2000 : year;
        const std::int64_t m = month < 0 ? 1 : month;
        const std::int64_t d = day < 0 ? 1 : day;
        if (y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
            return std::nullopt;
        }
        days = static_cast<double>(julianDay(y, m, d));
    }
    return days + static_cast<double>(hour * 3600 + minute * 60 + second) / 86400;
}

std::optional<double> durationInDays(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (const auto days = finiteDouble(text)) {
        return *days < 0 ? std::nullopt : std::optional(std::min(*days, maximumDays));
    }
    if (endsWith(text, "ms")) {
        const auto ms = finiteDouble(text.substr(0, text.size() - 2));
        if (!ms || *ms < 0) {
            return std::nullopt;
        }
        return *ms / 86'400'000;
    }
    const std::string_view number = dropLastCharacter(text);
    const std::string_view unit = text.substr(number.size());
    const auto n = finiteDouble(number);
    if (!n || *n < 0) {
        return std::nullopt;
    }
    if (unit == "d")
        return std::min(*n, maximumDays);
    if (unit == "w")
        return std::min(7 * *n, maximumDays);
    if (unit == "M")
        return std::min(30 * *n, maximumDays);
    if (unit == "y")
        return std::min(365 * *n, maximumDays);
    if (unit == "h")
        return *n / 24;
    if (unit == "m")
        return *n / 1440;
    if (unit == "s")
        return *n / 86400;
    return std::nullopt;
}

namespace {

// The day of the week a name gives, 0 for "sunday" to 6 for "saturday".
std::optional<int> weekdayNamed(std::string_view lower) {
    static constexpr std::string_view names[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                 "thursday", "friday", "saturday"};
    const auto* found = std::find(std::begin(names), std::end(names), lower);
    return found == std::end(names) ? std::nullopt
                                    : std::optional(static_cast<int>(found - std::begin(names)));
}

// Whether a body line (trimmed) begins with the setting word `lower`, in any letter case.
bool beginsWithSetting(std::string_view line, std::string_view lower) {
    const std::string_view first = line.substr(0, line.find(' '));
    return first.size() == lower.size() && base::text::asciiLowercased(first) == lower;
}

// What the "excludes" lines leave out: weekends (Saturday and Sunday, or Friday and Saturday
// after "weekend friday"), days of the week by name and dates in the chart's date format,
// wherever its line stands.
GanttChart::Exclusions exclusionsOf(const BodyLines& body) {
    std::string_view datePattern;
    std::vector<std::string_view> lines;
    int weekendStart = 6;  // Saturday
    for (const std::string_view line : body) {
        if (beginsWithSetting(line, "dateformat")) {
            if (const auto pattern = datePatternOf(line); pattern && readsDatePattern(*pattern))
                datePattern = *pattern;
        } else if (beginsWithSetting(line, "excludes")) {
            lines.push_back(trimmed(line.substr(8)));
        } else if (beginsWithSetting(line, "weekend")) {
            if (base::text::asciiLowercased(trimmed(line.substr(7))) == "friday")
                weekendStart = 5;
        }
    }
    GanttChart::Exclusions excluded;
    for (const std::string_view rest : lines) {
        for (const std::string_view piece : splitOmittingEmpty(rest, ",")) {
            for (const std::string_view token : words(trimmed(piece))) {
                const std::string lower = base::text::lowercased(token);
                if (lower == "weekends") {
                    excluded.weekdays |= static_cast<std::uint8_t>(1 << weekendStart);
                    excluded.weekdays |= static_cast<std::uint8_t>(1 << (weekendStart + 1) % 7);
                } else if (const auto weekday = weekdayNamed(lower)) {
                    excluded.weekdays |= static_cast<std::uint8_t>(1 << *weekday);
                } else if (const auto date = datePattern.empty()
                                                 ? dayOrdinal(token)
                                                 : formattedDate(token, datePattern)) {
                    excluded.days.push_back(std::floor(*date));
                } else if (const auto iso = dayOrdinal(token)) {
                    excluded.days.push_back(*iso);
                }
            }
        }
    }
    return excluded;
}

// Where a task lasting `length` days from `start` (a Julian Day Number) ends when the
// excluded days do not count: each one it meets is passed over whole. With every day of the
// week excluded nothing could count, and the task lasts as written.
double endPassingOver(const GanttChart::Exclusions& excluded, double start, double length) {
    constexpr std::uint8_t kEveryDay = 0x7F;
    if (excluded.empty() || excluded.weekdays == kEveryDay || !std::isfinite(start))
        return start + length;
    double at = start;
    double left = length;
    while (left > 0) {
        const double dayEnd = std::floor(at) + 1;
        if (!excluded.excludes(at)) {
            const double step = std::min(left, dayEnd - at);
            left -= step;
            if (left <= 0)
                return at + step;
        }
        at = dayEnd;
    }
    return at;
}

// A duration followed by stray marks and nothing else ("24d >"): the duration, as its
// author meant it; the marks say nothing.
std::optional<double> durationBeforeMarks(std::string_view token) {
    const std::size_t space = token.find_first_of(" \t");
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = trimmed(token.substr(space));
    const bool marksOnly = std::all_of(rest.begin(), rest.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !base::text::isAsciiAlphanumeric(c);
    });
    return marksOnly ? durationInDays(token.substr(0, space)) : std::nullopt;
}

// The chart of a body, and the body lines whose "after" names an id that no task above has
// (a task further down, or none): such an id is passed over.
std::optional<GanttChart> readGantt(const BodyLines& body,
                                    std::vector<std::size_t>& afterNotAbove) {
    GanttChart chart;
    UniqueNames sections;
    std::string currentSection;
    std::map<std::string, double> endDays;  // by task id
    double cursor = 0;
    bool dated = false;  // a task with a date has been read
    std::string datePattern;
    chart.excluded = exclusionsOf(body);

    for (std::size_t position = 0; position < body.size(); ++position) {
        const std::string_view line = body[position];
        if (startsWith(line, "title ")) {
            chart.title = std::string(trimmed(line.substr(6)));
            continue;
        }
        if (startsWith(line, "section ")) {
            currentSection = std::string(trimmed(line.substr(8)));
            sections.add(currentSection);
            continue;
        }
        const std::vector<std::string_view> lineWords = words(line);
        if (!lineWords.empty() && isSettingWord(lineWords.front())) {
            // A format the dates cannot be read in is left out: its dates are read as ISO
            // dates, and no year or day is made up from their digits.
            if (const auto pattern = datePatternOf(line); pattern && readsDatePattern(*pattern)) {
                datePattern = std::string(*pattern);
            }
            if (beginsWithSetting(line, "axisformat")) {
                if (const std::string_view format = trimmed(line.substr(10)); !format.empty())
                    chart.axisFormat = std::string(format);
            }
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)).empty()) {
            continue;
        }

        GanttChart::Task task;
        task.label = std::string(trimmed(line.substr(0, colon)));
        task.section = currentSection;
        std::optional<std::string> explicitID;
        std::vector<double> dates;
        std::optional<double> duration;
        std::vector<std::string_view> afterIDs;
        std::optional<GanttChart::Status> state;
        bool critical = false;
        for (const std::string_view piece : splitOmittingEmpty(line.substr(colon + 1), ",")) {
            const std::string_view token = trimmed(piece);
            if (token.empty()) {
                continue;
            }
            const std::string lower = base::text::lowercased(token);
            if (lower == "done") {
                state = GanttChart::Status::done;
            } else if (lower == "active") {
                state = GanttChart::Status::active;
            } else if (lower == "crit") {
                critical = true;
            } else if (lower == "milestone") {
                task.isMilestone = true;
            } else if (startsWith(lower, "after ")) {
                afterIDs = words(token.substr(6));
            } else if (const auto date = datePattern.empty() ? dayOrdinal(token)
                                                             : formattedDate(token, datePattern)) {
                dates.push_back(*date);
            } else if (const auto iso = datePattern.empty() ? std::nullopt : dayOrdinal(token)) {
                dates.push_back(*iso);
            } else if (const auto days = durationInDays(token)) {
                duration = days;
            } else if (startsWith(lower, "until ")) {
                continue;
            } else if (const auto meant = durationBeforeMarks(token)) {
                duration = meant;
            } else {
                // An id written with a colon before it (":start", after the habit of the
                // line's own colon) is the name "after start" refers to.
                const std::size_t named = token.find_first_not_of(':');
                explicitID =
                    std::string(named == std::string_view::npos ? token : token.substr(named));
            }
        }
        task.status = ganttStatus(state, critical);

        if (!dates.empty() && !dated) {
            // The schedule starts at its first date: the undated tasks before it (counted
            // from 0) move there, the tasks after them still following their predecessors.
            for (GanttChart::Task& earlier : chart.tasks) {
                earlier.start += dates[0];
            }
            for (auto& [id, endDay] : endDays) {
                endDay += dates[0];
            }
            cursor += dates[0];
            dated = true;
        }
        // After other tasks, a single date is where the task ends ("after t1, 2024-03-20").
        const bool startsAfter = !afterIDs.empty() && dates.size() == 1;
        if (!dates.empty() && !startsAfter) {
            task.start = dates[0];
        } else {
            std::optional<double> latestEnd;
            for (const std::string_view id : afterIDs) {
                if (const auto found = endDays.find(keyOf(id)); found != endDays.end()) {
                    latestEnd = std::max(latestEnd.value_or(found->second), found->second);
                } else if (afterNotAbove.empty() || afterNotAbove.back() != position) {
                    afterNotAbove.push_back(position);
                }
            }
            task.start = latestEnd.value_or(cursor);
        }
        double span = 0;
        if (startsAfter || dates.size() >= 2) {
            span = std::max(dates[startsAfter ? 0 : 1] - task.start, 0.0);
        } else if (dated && !chart.excluded.empty() && !task.isMilestone) {
            span = endPassingOver(chart.excluded, task.start, duration.value_or(1)) - task.start;
        } else {
            span = duration.value_or(task.isMilestone ? 0 : 1);
        }
        // A milestone given a span ("milestone, 17:49, 2m") stands at its middle; the tasks
        // after it follow the end of the span.
        const double spanEnd = task.start + span;
        if (task.isMilestone) {
            task.start += span / 2;
        } else {
            task.length = span;
        }
        task.id = explicitID.value_or("task" + std::to_string(position));
        endDays[keyOf(task.id)] = spanEnd;
        cursor = spanEnd;
        chart.tasks.push_back(std::move(task));
    }

    if (chart.tasks.empty()) {
        return std::nullopt;
    }
    chart.sections = std::move(sections).take();
    const double earliest =
        std::min_element(chart.tasks.begin(), chart.tasks.end(), [](const auto& a, const auto& b) {
            return a.start < b.start;
        })->start;
    for (GanttChart::Task& task : chart.tasks) {
        task.start -= earliest;
    }
    if (patternHasTimeOfDay(datePattern)) {
        chart.clockStart = earliest - std::floor(earliest);
    }
    if (dated) {
        chart.firstDay = earliest;
    }
    return chart;
}

}  // namespace

std::optional<GanttChart> parseGantt(const BodyLines& body) {
    std::vector<std::size_t> afterNotAbove;
    return readGantt(body, afterNotAbove);
}

namespace {

// Whether a task line has an "until" token among the tokens after its first colon.
bool endsUntilATask(std::string_view line) {
    if (startsWith(line, "title ") || startsWith(line, "section "))
        return false;
    const std::vector<std::string_view> lineWords = words(line);
    if (lineWords.empty() || isSettingWord(lineWords.front()))
        return false;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || trimmed(line.substr(0, colon)).empty())
        return false;
    for (const std::string_view piece : splitOmittingEmpty(line.substr(colon + 1), ",")) {
        if (startsWith(base::text::lowercased(trimmed(piece)), "until "))
            return true;
    }
    return false;
}

}  // namespace

std::vector<LeftOutLine> ganttLeftOut(const BodyLines& body) {
    std::vector<LeftOutLine> leftOut;
    std::vector<std::size_t> afterNotAbove;
    readGantt(body, afterNotAbove);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (startsWith(body[i], "section ") && !trimmed(body[i].substr(8)).empty()) {
            leftOut.push_back({i, LeftOutPart::What::ganttSectionNames});
        } else if (endsUntilATask(body[i])) {
            leftOut.push_back({i, LeftOutPart::What::ganttUntilEnds});
        }
        if (std::find(afterNotAbove.begin(), afterNotAbove.end(), i) != afterNotAbove.end()) {
            leftOut.push_back({i, LeftOutPart::What::ganttAfterNotAbove});
        }
    }
    return leftOut;
}

}  // namespace coralith::MermaidParser
