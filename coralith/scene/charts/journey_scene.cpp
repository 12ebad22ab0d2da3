#include <string>

#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/charts/chart_parts.h"
#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

// Fixed whatever the theme, so a score reads the same on every palette: red for 1 to green
// for 5; a score outside 1…4 takes the green.
DiagramColor scoreColor(int score) {
    switch (score) {
        case 1:
            return {1.0, 0.23, 0.19, 1.0};
        case 2:
            return {1.0, 0.58, 0.0, 1.0};
        case 3:
            return {1.0, 0.8, 0.0, 0.95};
        case 4:
            return {0.52, 0.72, 0.2, 1.0};
        default:
            return {0.2, 0.78, 0.35, 1.0};
    }
}

}  // namespace

RenderScene renderScene(const JourneyLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(1 + 2 * layout.sections.size() + 4 * layout.tasks.size());
    chart_parts::appendTitle(out, layout.title, {layout.size.width / 2, 14}, theme);
    for (const auto& band : layout.sections) {
        chart_parts::appendSectionBand(out, band.name, band.frame, band.colorIndex, theme, measure);
    }
    const double d = layout.scoreDiameter;
    for (const auto& task : layout.tasks) {
        const Point c = task.scoreCenter;
        out.push_back(RenderScene::Shape{RenderScene::Ellipse{{c.x - d / 2, c.y - d / 2, d, d}},
                                         scoreColor(task.score), std::nullopt});
        out.push_back(scene_elements::text(std::to_string(task.score), c, 11, Weight::semibold,
                                           DiagramColor(1, 1, 1, 1)));
        scene_elements::appendStartingAt(out, task.label, task.labelPoint, 10.5, Weight::regular,
                                         theme.ink, measure);
        scene_elements::appendStartingAt(out, task.actors, task.actorsPoint, 10.5, Weight::regular,
                                         theme.tertiaryText, measure);
    }
    return scene;
}

}  // namespace coralith
