#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/methods/method_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {

RenderScene renderScene(const EventModelingLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    using scene_elements::pen;
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(2 * layout.lanes.size() + layout.connectors.size() + 2 * layout.frames.size());
    for (std::size_t i = 0; i < layout.lanes.size(); ++i) {
        const auto& lane = layout.lanes[i];
        const Rect& b = lane.band;
        // Every second band is faintly shaded, starting with the second.
        std::optional<DiagramColor> shade;
        if (i % 2 == 1) {
            shade = theme.hairline.withAlpha(0.05);
        }
        out.push_back(
            RenderScene::Shape{RenderScene::RoundedRect{b, 0}, shade, pen(theme.hairline)});
        out.push_back(scene_elements::text(
            lane.name,
            scene_elements::startingAt({b.minX() + 6, b.minY() + 10}, lane.name, 9, measure), 9,
            Weight::semibold, theme.tertiaryText));
    }
    for (const auto& connector : layout.connectors) {
        if (connector.size() >= 2) {
            out.push_back(RenderScene::Polyline{
                connector, pen(theme.secondaryText.withAlpha(0.6), 1.2), false, true});
        }
    }
    for (const auto& frame : layout.frames) {
        const DiagramColor color = theme.categoricalColor(frame.colorIndex);
        out.push_back(RenderScene::Shape{RenderScene::RoundedRect{frame.frame, 4},
                                         color.withAlpha(0.22), pen(color, 1.2)});
        out.push_back(scene_elements::text(frame.entity, frame.frame.center(), 10.5,
                                           Weight::regular, theme.ink));
    }
    return scene;
}

}  // namespace coralith
