#include "coralith/scene/methods/method_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using scene_elements::pen;
using scene_elements::text;
using Weight = RenderScene::FontWeight;

void appendItems(std::vector<RenderScene::Element>& out,
                 const std::vector<CynefinLayout::Item>& items, double fontSize,
                 const RenderTheme& theme) {
    for (const auto& item : items) {
        out.push_back(text(item.text, item.center, fontSize, Weight::regular, theme.secondaryText));
    }
}

}  // namespace

RenderScene renderScene(const CynefinLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    std::size_t items = layout.center ? layout.center->items.size() : 0;
    for (const auto& quadrant : layout.quadrants) {
        items += quadrant.items.size();
    }
    out.reserve(5 + 3 * layout.quadrants.size() + items + 2 * layout.transitions.size());
    if (layout.title) {
        out.push_back(
            text(*layout.title, {layout.size.width * 0.5, 16}, 13, Weight::semibold, theme.ink));
    }
    for (const auto& quadrant : layout.quadrants) {
        const Rect& f = quadrant.frame;
        out.push_back(RenderScene::Shape{
            RenderScene::RoundedRect{f, 0},
            theme.categoricalColor(quadrant.colorIndex).withAlpha(0.14), pen(theme.hairline)});
        out.push_back(
            text(quadrant.name, {f.midX(), f.minY() + 18}, 12, Weight::semibold, theme.ink));
        out.push_back(text(quadrant.heuristic, {f.midX(), f.minY() + 34}, 9, Weight::regular,
                           theme.tertiaryText));
        appendItems(out, quadrant.items, 10.5, theme);
    }
    if (layout.center) {
        const Rect& f = layout.center->frame;
        out.push_back(RenderScene::Shape{RenderScene::Ellipse{f}, theme.canvas,
                                         pen(theme.ink.withAlpha(0.5), 1.2)});
        out.push_back(
            text(layout.center->name, {f.midX(), f.midY() - 10}, 11, Weight::semibold, theme.ink));
        out.push_back(text(layout.center->heuristic, {f.midX(), f.midY() + 5}, 8.5, Weight::regular,
                           theme.tertiaryText));
        appendItems(out, layout.center->items, 8.5, theme);
    }
    for (const auto& transition : layout.transitions) {
        out.push_back(RenderScene::Polyline{
            {transition.from, transition.to}, pen(theme.accent, 1.4), false, true});
        if (transition.label) {
            out.push_back(text(*transition.label, transition.labelCenter, 10.5, Weight::regular,
                               theme.secondaryText, theme.canvas.withAlpha(0.88)));
        }
    }
    return scene;
}

}  // namespace coralith
