#include "coralith/scene/methods/method_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {

RenderScene renderScene(const VennLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(3 * layout.circles.size() + layout.regionLabels.size());
    const DiagramColor plate = theme.canvas.withAlpha(0.88);
    const auto square = [](const VennLayout::Circle& c) {
        return Rect{c.center.x - c.radius, c.center.y - c.radius, 2 * c.radius, 2 * c.radius};
    };
    // Every fill before any rim, so overlaps show blended tints under all the outlines.
    for (const auto& circle : layout.circles) {
        out.push_back(RenderScene::Shape{RenderScene::Ellipse{square(circle)},
                                         theme.categoricalColor(circle.colorIndex).withAlpha(0.26),
                                         std::nullopt});
    }
    for (const auto& circle : layout.circles) {
        out.push_back(RenderScene::Shape{
            RenderScene::Ellipse{square(circle)}, std::nullopt,
            scene_elements::pen(theme.categoricalColor(circle.colorIndex), 1.5)});
    }
    for (const auto& circle : layout.circles) {
        if (circle.label && !circle.label->empty()) {
            out.push_back(scene_elements::text(*circle.label, circle.labelCenter, 10.5,
                                               Weight::semibold, theme.ink, plate));
        }
    }
    for (const auto& region : layout.regionLabels) {
        out.push_back(scene_elements::text(region.text, region.center, 10.5, Weight::regular,
                                           theme.secondaryText, plate));
    }
    if (layout.title) {
        out.push_back(scene_elements::text(*layout.title, {layout.size.width * 0.5, 16}, 13,
                                           Weight::semibold, theme.ink));
    }
    return scene;
}

}  // namespace coralith
