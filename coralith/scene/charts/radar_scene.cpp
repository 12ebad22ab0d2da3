#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/charts/chart_parts.h"
#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using scene_elements::pen;
using Weight = RenderScene::FontWeight;

RenderScene::Shape disc(Point center, double radius, const DiagramColor& fill) {
    return {RenderScene::Ellipse{{center.x - radius, center.y - radius, 2 * radius, 2 * radius}},
            fill, std::nullopt};
}

}  // namespace

RenderScene renderScene(const RadarLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    std::size_t vertices = 0;
    for (const auto& curve : layout.curves) {
        vertices += curve.points.size() + 1;
    }
    out.reserve(1 + layout.rings.size() + 2 * layout.spokes.size() + vertices +
                2 * layout.legend.size());
    chart_parts::appendTitle(out, layout.title, {layout.size.width / 2, 14}, theme);
    for (const auto& ring : layout.rings) {
        out.push_back(RenderScene::Shape{RenderScene::Polygon{ring.points}, std::nullopt,
                                         pen(theme.ink.withAlpha(0.14))});
    }
    for (const auto& spoke : layout.spokes) {
        out.push_back(
            scene_elements::line({layout.center, spoke.end}, pen(theme.ink.withAlpha(0.18))));
        if (!spoke.label.empty()) {
            out.push_back(scene_elements::text(spoke.label, spoke.labelPoint, 9.5, Weight::regular,
                                               theme.secondaryText));
        }
    }
    for (const auto& curve : layout.curves) {
        const DiagramColor color = theme.categoricalColor(curve.colorIndex);
        out.push_back(RenderScene::Shape{RenderScene::Polygon{curve.points}, color.withAlpha(0.14),
                                         pen(color.withAlpha(0.9), 2)});
        for (const Point& p : curve.points) {
            out.push_back(disc(p, 2, color));
        }
    }
    for (const auto& entry : layout.legend) {
        out.push_back(disc(entry.swatchCenter, 4, theme.categoricalColor(entry.colorIndex)));
        scene_elements::appendStartingAt(out, entry.label, entry.labelPoint, 10, Weight::regular,
                                         theme.ink, measure);
    }
    return scene;
}

}  // namespace coralith
