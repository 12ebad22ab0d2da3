#include "coralith/scene/methods/method_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {

RenderScene renderScene(const IshikawaLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    using scene_elements::pen;
    using scene_elements::text;
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    std::size_t twigs = 0;
    for (const auto& rib : layout.ribs) {
        twigs += rib.twigs.size();
    }
    out.reserve(3 + 2 * layout.ribs.size() + 2 * twigs);
    const DiagramColor plate = theme.canvas.withAlpha(0.88);
    out.push_back(RenderScene::Polyline{
        {layout.spineStart, layout.spineEnd}, pen(theme.ink, 2), false, true});
    out.push_back(RenderScene::Shape{RenderScene::RoundedRect{layout.headFrame, 6},
                                     theme.accent.withAlpha(0.16), pen(theme.accent, 1.4)});
    out.push_back(text(layout.problem, layout.headFrame.center(), 12, Weight::semibold, theme.ink));
    for (const auto& rib : layout.ribs) {
        out.push_back(scene_elements::line({rib.from, rib.to},
                                           pen(theme.categoricalColor(rib.colorIndex), 1.6)));
        out.push_back(text(rib.label, rib.labelCenter, 10.5, Weight::semibold, theme.ink, plate));
        for (const auto& twig : rib.twigs) {
            out.push_back(scene_elements::line({twig.from, twig.to}, pen(theme.hairline)));
            out.push_back(text(twig.label, twig.labelCenter, 10.5, Weight::regular,
                               theme.secondaryText, plate));
        }
    }
    return scene;
}

}  // namespace coralith
