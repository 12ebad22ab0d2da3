#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/charts/chart_parts.h"
#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {

RenderScene renderScene(const TimelineLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    using scene_elements::pen;
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    std::size_t events = 0;
    for (const auto& period : layout.periods) {
        events += period.events.size();
    }
    out.reserve(2 + 2 * layout.sections.size() + 3 * layout.periods.size() + 3 * events);
    chart_parts::appendTitle(out, layout.title, {layout.size.width / 2, 14}, theme);
    for (const auto& band : layout.sections) {
        chart_parts::appendSectionBand(out, band.name, band.frame, band.colorIndex, theme, measure);
    }
    for (const auto& piece : layout.spinePieces()) {
        out.push_back(
            scene_elements::line({{layout.spineX, piece.top}, {layout.spineX, piece.bottom}},
                                 pen(theme.ink.withAlpha(0.25), 2)));
    }
    for (const auto& period : layout.periods) {
        const Point dot = period.dot;
        if (!period.events.empty()) {
            out.push_back(scene_elements::line({dot, {period.events.front().frame.minX(), dot.y}},
                                               pen(theme.ink.withAlpha(0.18))));
        }
        out.push_back(RenderScene::Shape{RenderScene::Ellipse{{dot.x - 4, dot.y - 4, 8, 8}},
                                         theme.accent, std::nullopt});
        if (!period.label.empty()) {
            out.push_back(scene_elements::text(
                period.label,
                scene_elements::endingAt(period.labelPoint, period.label, 10.5, measure), 10.5,
                Weight::semibold, theme.secondaryText));
        }
        for (const auto& event : period.events) {
            const Rect& f = event.frame;
            scene_elements::appendTintedBox(out, f, 5, theme.categoricalColor(event.colorIndex),
                                            0.16, 0.45);
            if (event.lines.empty())
                scene_elements::appendStartingAt(out, event.text, {f.minX() + 10, f.midY()}, 10.5,
                                                 Weight::regular, theme.ink, measure);
            for (std::size_t i = 0; i < event.lines.size(); ++i)
                scene_elements::appendStartingAt(out, event.lines[i], event.lineStart(i), 10.5,
                                                 Weight::regular, theme.ink, measure);
        }
    }
    return scene;
}

}  // namespace coralith
