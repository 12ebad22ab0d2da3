// The timeline layout: a vertical spine with one dot per period, the period's label ending
// left of the spine and its events stacked as equal-width boxes right of it; consecutive
// periods of one named section share a band behind them.
//
// Period labels are measured at 10.5 points, event texts at 12.
#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/section_bands.h"
#include "coralith/layout/kind_layouts.h"

#include <algorithm>
#include <cstddef>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kMargin = 14;
constexpr double kTitledTop = 40;
constexpr double kLabelFontSize = 10.5;
constexpr double kEventFontSize = 12;
constexpr double kMinLabelColumn = 32;
constexpr double kMaxLabelColumn = 120;
constexpr double kLabelToSpine = 12;
constexpr double kEmptySpineX = 66;
constexpr double kEventOffset = 16;
constexpr double kEventHeight = 24;
constexpr double kEventGap = 6;
constexpr double kEventPadding = 20;
constexpr double kMinEventWidth = 60;
constexpr double kMaxEventWidth = 300;
constexpr double kPeriodGap = 16;
constexpr double kBandHeading = 22;
constexpr double kBandFoot = 8;
constexpr double kLabelGap = 10;

int sectionIndex(const Timeline& timeline, const std::string& name) {
    const auto it = std::find(timeline.sections.begin(), timeline.sections.end(), name);
    return it == timeline.sections.end() ? -1 : static_cast<int>(it - timeline.sections.begin());
}

}  // namespace

TimelineLayout layout(const Timeline& timeline, const TextMeasurer& measure) {
    TimelineLayout result;
    result.title = timeline.title;

    double widestLabel = 0;
    double widestEvent = 0;
    bool anyEvent = false;
    for (const auto& period : timeline.periods) {
        widestLabel = std::max(widestLabel, measure(period.label, kLabelFontSize).width);
        for (const auto& event : period.events) {
            widestEvent = std::max(widestEvent, measure(event, kEventFontSize).width);
            anyEvent = true;
        }
    }
    result.spineX =
        timeline.periods.empty()
            ? kEmptySpineX
            : std::clamp(widestLabel, kMinLabelColumn, kMaxLabelColumn) + kMargin + kLabelToSpine;
    const double boxX = result.spineX + kEventOffset;
    const double boxWidth =
        anyEvent ? std::clamp(widestEvent + kEventPadding, kMinEventWidth, kMaxEventWidth)
                 : kMinEventWidth;
    const double right = boxX + boxWidth;

    double y = timeline.title ? kTitledTop : kMargin;
    SectionBandRun bands(timeline.sections, kMargin, right - kMargin);
    for (std::size_t i = 0; i < timeline.periods.size(); ++i) {
        const auto& period = timeline.periods[i];
        if (bands.enter(period.section, y, y - kBandFoot))
            y += kBandHeading;
        const int listed = period.section.empty() ? -1 : sectionIndex(timeline, period.section);
        const int colorIndex = listed >= 0 ? listed : static_cast<int>(i);
        TimelineLayout::Period placed{period.label,
                                      {result.spineX - kLabelGap, y + kEventHeight / 2},
                                      {result.spineX, y + kEventHeight / 2},
                                      {}};
        for (std::size_t k = 0; k < period.events.size(); ++k)
            placed.events.push_back({period.events[k],
                                     {boxX, y + (kEventHeight + kEventGap) * static_cast<double>(k),
                                      boxWidth, kEventHeight},
                                     colorIndex});
        if (i == 0)
            result.spineTop = placed.dot.y;
        result.spineBottom = placed.dot.y;
        result.periods.push_back(std::move(placed));
        const double rows = static_cast<double>(std::max<std::size_t>(period.events.size(), 1));
        y += kEventHeight * rows + kEventGap * (rows - 1) + kPeriodGap;
    }

    if (timeline.periods.empty()) {
        result.spineTop = result.spineBottom = y;
        result.size = {right + kMargin, y - 2};
        return result;
    }
    const double bottom = y - kPeriodGap;
    result.sections = bands.finish(bottom + kBandFoot);
    result.size = {right + kMargin, bottom + kMargin};
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
