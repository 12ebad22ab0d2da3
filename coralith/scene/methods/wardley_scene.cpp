#include <numbers>

#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/methods/method_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using scene_elements::pen;
using scene_elements::text;
using Weight = RenderScene::FontWeight;

void appendComponent(std::vector<RenderScene::Element>& out, const WardleyLayout::Node& node,
                     const DiagramColor& plate, const RenderTheme& theme,
                     const TextMeasurer& measure) {
    const Point c = node.center;
    const RenderScene::Ellipse marker{{c.x - 5, c.y - 5, 10, 10}};
    if (node.isAnchor) {
        out.push_back(RenderScene::Shape{marker, theme.canvas, pen(theme.ink, 1.4)});
    } else {
        out.push_back(RenderScene::Shape{marker, theme.accent, std::nullopt});
    }
    if (node.inertia) {
        out.push_back(
            scene_elements::line({{c.x + 9, c.y - 7}, {c.x + 9, c.y + 7}}, pen(theme.ink, 3)));
    }
    std::string label = node.name;
    if (node.decorator) {
        label += " (" + *node.decorator + ")";
    }
    const Rect& f = node.labelFrame;
    out.push_back(
        RenderScene::Shape{RenderScene::RoundedRect{f.outset(2, 1), 0}, plate, std::nullopt});
    const Point at = scene_elements::startingAt({f.minX(), f.midY()}, label, 10.5, measure);
    out.push_back(text(std::move(label), at, 10.5,
                       node.isAnchor ? Weight::semibold : Weight::regular, theme.ink));
}

}  // namespace

RenderScene renderScene(const WardleyLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(3 + 2 * layout.bands.size() + layout.links.size() + 2 * layout.evolves.size() +
                5 * layout.nodes.size() + layout.notes.size());
    const Rect& p = layout.plotFrame;
    const DiagramColor plate = theme.canvas.withAlpha(0.88);
    if (layout.title) {
        out.push_back(
            text(*layout.title, {layout.size.width * 0.5, 16}, 13, Weight::semibold, theme.ink));
    }
    out.push_back(
        RenderScene::Shape{RenderScene::RoundedRect{p, 0}, std::nullopt, pen(theme.hairline)});
    for (std::size_t i = 1; i < layout.bands.size(); ++i) {
        const double x = layout.bands[i].x;
        out.push_back(
            scene_elements::line({{x, p.minY()}, {x, p.maxY()}}, pen(theme.hairline, 1, true)));
    }
    for (const auto& band : layout.bands) {
        out.push_back(
            text(band.name,
                 scene_elements::startingAt({band.x + 4, p.maxY() + 10}, band.name, 9, measure), 9,
                 Weight::regular, theme.tertiaryText));
    }
    out.push_back(RenderScene::Text{"Value Chain",
                                    {p.minX() - 12, p.midY()},
                                    9,
                                    Weight::regular,
                                    theme.tertiaryText,
                                    std::nullopt,
                                    -std::numbers::pi / 2,
                                    {}});
    for (const auto& link : layout.links) {
        out.push_back(scene_elements::line(
            {link.from, link.to},
            link.isFlow ? pen(theme.accent, 2) : pen(theme.secondaryText.withAlpha(0.55), 1)));
    }
    for (const auto& evolve : layout.evolves) {
        out.push_back(RenderScene::Polyline{
            {evolve.from, evolve.to}, pen(theme.accent, 1.4, true), false, true});
        out.push_back(
            RenderScene::Shape{RenderScene::Ellipse{{evolve.to.x - 4, evolve.to.y - 4, 8, 8}},
                               theme.canvas, pen(theme.accent)});
    }
    for (const auto& node : layout.nodes) {
        appendComponent(out, node, plate, theme, measure);
    }
    for (const auto& note : layout.notes) {
        out.push_back(text(note.text, note.center, 9, Weight::regular, theme.tertiaryText, plate));
    }
    return scene;
}

}  // namespace coralith
