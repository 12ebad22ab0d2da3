#include "coralith/layout/methods/event_modeling_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace coralith::DiagramLayoutEngine {

namespace {

using Kind = EventModelingDiagram::Kind;

constexpr double kMargin = 14;
constexpr double kLanePitch = 62;
constexpr double kCardHeight = 34;
constexpr double kFirstColumn = 100;
constexpr double kColumnGap = 22;
constexpr double kNamePadding = 20;
constexpr double kMinColumn = 64;
constexpr double kFontSize = 10.5;
constexpr double kEmptyRight = 78;

constexpr std::array<const char*, 4> kLaneNames{"UI / Automation", "Commands / Read Models",
                                                "Events", "Processors"};

// Each kind's lane (in the fixed lane order) and palette colour, indexed by the kind:
// ui, command, readmodel, event, processor.
struct KindPlacement {
    std::size_t lane;
    int colorIndex;
};
constexpr std::array<KindPlacement, 5> kPlacements{{{0, 0}, {1, 5}, {1, 1}, {2, 2}, {3, 3}}};

const KindPlacement& placementOf(Kind kind) {
    return kPlacements[std::min(static_cast<std::size_t>(kind), kPlacements.size() - 1)];
}

}  // namespace

EventModelingLayout layout(const EventModelingDiagram& diagram, const TextMeasurer& measure) {
    EventModelingLayout result;
    std::array<bool, 4> used{};
    struct Column {
        double width = kMinColumn;
        double x = 0;
    };
    std::map<std::int64_t, Column> columns;
    std::vector<double> entityWidths;
    entityWidths.reserve(diagram.frames.size());
    for (const auto& frame : diagram.frames) {
        used[placementOf(frame.kind).lane] = true;
        entityWidths.push_back(measure(frame.entity, kFontSize).width + kNamePadding);
        Column& column = columns[frame.timeframe];
        column.width = std::max(column.width, entityWidths.back());
    }
    double x = kFirstColumn;
    for (auto& [timeframe, column] : columns) {
        column.x = x;
        x += column.width + kColumnGap;
    }
    const double right = columns.empty() ? kEmptyRight : x - kColumnGap;

    std::array<double, 4> laneTop{};
    double y = kMargin;
    for (std::size_t lane = 0; lane < used.size(); ++lane) {
        if (!used[lane])
            continue;
        laneTop[lane] = y;
        result.lanes.push_back({kLaneNames[lane], {kMargin, y, right - kMargin, kLanePitch}});
        y += kLanePitch;
    }

    for (const auto& frame : diagram.frames) {
        const Column& column = columns[frame.timeframe];
        result.frames.push_back(
            {frame.entity,
             std::string(rawValue(frame.kind)),
             {column.x, laneTop[placementOf(frame.kind).lane] + kMargin, column.width, kCardHeight},
             placementOf(frame.kind).colorIndex});
    }
    for (std::size_t i = 1; i < result.frames.size(); ++i) {
        if (diagram.frames[i].reset)
            continue;
        const Rect& a = result.frames[i - 1].frame;
        const Rect& b = result.frames[i].frame;
        if (a.midX() == b.midX()) {
            result.connectors.push_back({{a.midX(), a.maxY()}, {b.midX(), b.minY()}});
        } else {
            const double m = (a.maxX() + b.minX()) / 2;
            result.connectors.push_back(
                {{a.maxX(), a.midY()}, {m, a.midY()}, {m, b.midY()}, {b.minX(), b.midY()}});
        }
    }
    result.size = {right + kMargin,
                   kLanePitch * static_cast<double>(result.lanes.size()) + 2 * kMargin};
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
