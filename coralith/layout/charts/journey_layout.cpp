// The user journey layout: one 32-point row per task, top to bottom, with the score disc at
// the left, the label column and the joined actor names; one band per run of consecutive
// tasks in the same named section, and one of its heading alone per section without tasks
// yet. Labels and actors are measured at 10.5 points and never
// wrapped.
#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/section_bands.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kFontSize = 10.5;
constexpr double kMinLabelColumn = 60;
constexpr double kMaxLabelColumn = 320;
constexpr double kEmptyLabelColumn = 80;
constexpr double kMaxActorColumn = 360;
constexpr double kScoreX = 33;
constexpr double kScoreDiameter = 22;
constexpr double kBandHeading = 22;
constexpr double kLabelX = 56;
constexpr double kActorGap = 20;
constexpr double kRightAllowance = 14 + 6;
constexpr double kMargin = 14;
constexpr double kTitledTop = 40;
constexpr double kRowCenter = 16;
constexpr double kRowPitch = 32;

// The record's score is wider than the layout's; scores outside int's range are held to it.
int scoreOf(const UserJourney::Task& task) {
    return static_cast<int>(std::clamp<std::int64_t>(task.score, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The surface grown, and the content moved, to hold a title wider than the rows and labels
// or actor lists wider than their held columns.
void holdTexts(JourneyLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& task : result.tasks) {
        placed.addStartingAt(task.labelPoint, measure(task.label, kFontSize));
        placed.addStartingAt(task.actorsPoint, measure(task.actors, kFontSize));
    }
    for (const auto& band : result.sections)
        placed.addStartingAt(TimelineLayout::sectionHeadingStart(band.frame),
                             measure.semibold(band.name, TimelineLayout::sectionHeadingSize));
    // A band reaches past the widest text of the rows and headings, so no text runs out of
    // its band.
    if (const auto& texts = placed.bounds())
        for (auto& band : result.sections)
            if (const double reach = texts->maxX() + kRightAllowance - kMargin;
                reach > band.frame.maxX())
                band.frame.width = reach - band.frame.minX();
    const SurfaceFit fit =
        fitSurface(result.size, placed, kMargin, titleWidth(result.title, measure));
    result.size = fit.size;
    if (!fit.moves())
        return;
    for (auto& task : result.tasks) {
        task.labelPoint = offsetPoint(task.labelPoint, fit.dx, fit.dy);
        task.scoreCenter = offsetPoint(task.scoreCenter, fit.dx, fit.dy);
        task.actorsPoint = offsetPoint(task.actorsPoint, fit.dx, fit.dy);
    }
    for (auto& band : result.sections)
        band.frame = band.frame.offsetBy(fit.dx, fit.dy);
}

}  // namespace

JourneyLayout layout(const UserJourney& journey, const TextMeasurer& measure) {
    JourneyLayout result;
    result.title = journey.title;
    result.scoreDiameter = kScoreDiameter;

    double widestLabel = 0;
    double actorColumn = 0;
    std::vector<std::string> actors;
    actors.reserve(journey.tasks.size());
    for (const auto& task : journey.tasks) {
        widestLabel = std::max(widestLabel, measure(task.label, kFontSize).width);
        actors.push_back(base::text::join(task.actors, ", "));
        actorColumn = std::max(actorColumn, measure(actors.back(), kFontSize).width);
    }
    const double labelColumn = journey.tasks.empty()
                                   ? kEmptyLabelColumn
                                   : std::clamp(widestLabel, kMinLabelColumn, kMaxLabelColumn);
    actorColumn = std::min(actorColumn, kMaxActorColumn);
    const double width = labelColumn + kLabelX + kActorGap + actorColumn + kRightAllowance;

    double y = journey.title ? kTitledTop : kMargin;
    SectionBandRun bands(journey.sections, kMargin, width - 2 * kMargin);
    // A section without tasks is a band of its heading alone, where the list of sections
    // puts it: before the tasks of the next listed section that has some, else at the end.
    std::vector<char> holdsTasks(journey.sections.size(), 0);
    for (const auto& task : journey.tasks)
        if (const int listed = bands.listedIndex(task.section); listed >= 0)
            holdsTasks[static_cast<std::size_t>(listed)] = 1;
    std::size_t nextListed = 0;
    const auto emptyBandsBefore = [&](std::size_t end) {
        for (; nextListed < end; ++nextListed)
            if (!holdsTasks[nextListed] && bands.enter(journey.sections[nextListed], y, y))
                y += kBandHeading;
    };
    for (std::size_t i = 0; i < journey.tasks.size(); ++i) {
        const auto& task = journey.tasks[i];
        if (const int listed = bands.listedIndex(task.section); listed >= 0)
            emptyBandsBefore(static_cast<std::size_t>(listed));
        if (bands.enter(task.section, y, y))
            y += kBandHeading;
        const double center = y + kRowCenter;
        result.tasks.push_back({task.label,
                                {kLabelX, center},
                                scoreOf(task),
                                {kScoreX, center},
                                std::move(actors[i]),
                                {labelColumn + kLabelX + kActorGap, center}});
        y += kRowPitch;
    }
    emptyBandsBefore(journey.sections.size());
    result.sections = bands.finish(y);
    result.size = {width, y + kMargin};
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
