// Scenes of the schedule kinds: Gantt, timeline and user journey. Section bands are
// containers; bars, period dots, events and score discs are leaves.
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_labels.h"
#include "coralith/layout/charts/chart_layouts.h"

namespace coralith {

DiagramScene DiagramScene::from(const GanttLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"gantt", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& section : layout.sections)
        scene.nodes.push_back({"section:" + section.name, section.frame, true});
    for (const auto& bar : layout.bars)
        scene.nodes.push_back({bar.label, bar.frame, false});
    for (const auto& tick : layout.ticks) {
        const double w = scene_labels::width(tick.label, measure);
        scene.labels.push_back({tick.label, {tick.x - w / 2, tick.bottom + 2, w, 14}, {}, false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const TimelineLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"timeline", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& section : layout.sections)
        scene.nodes.push_back({"section: " + section.name, section.frame, true});
    for (const auto& period : layout.periods) {
        scene.nodes.push_back(
            {"\u2022 " + period.label, {period.dot.x - 4, period.dot.y - 4, 8, 8}, false});
        for (const auto& event : period.events)
            scene.nodes.push_back({event.text, event.frame, false});
    }
    for (const auto& section : layout.sections) {
        const double w = scene_labels::width(section.name, measure);
        scene.labels.push_back(
            {section.name, {section.frame.minX() + 6, section.frame.minY() + 4, w, 14}, {}, false});
    }
    for (const auto& period : layout.periods) {
        // Right-aligned: the text ends at the label point, left of the spine.
        const double w = scene_labels::width(period.label, measure);
        scene.labels.push_back(
            {period.label, {period.labelPoint.x - w, period.labelPoint.y - 7, w, 14}, {}, false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const JourneyLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"journey", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& section : layout.sections)
        scene.nodes.push_back({section.name, section.frame, true});
    for (const auto& task : layout.tasks) {
        scene.nodes.push_back(
            {task.label,
             Rect::centeredAt(task.scoreCenter, {layout.scoreDiameter, layout.scoreDiameter}),
             false});
    }
    for (const auto& section : layout.sections) {
        const double w = scene_labels::width(section.name, measure);
        scene.labels.push_back(
            {section.name, {section.frame.minX() + 8, section.frame.minY() + 4, w, 14}, {}, false});
    }
    for (const auto& task : layout.tasks) {
        scene.labels.push_back(scene_labels::leftAligned(task.label, task.labelPoint, measure));
        if (!task.actors.empty())
            scene.labels.push_back(
                scene_labels::leftAligned(task.actors, task.actorsPoint, measure));
    }
    return scene;
}

}  // namespace coralith
