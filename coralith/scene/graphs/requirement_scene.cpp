#include "coralith/layout/polyline_measure.h"
#include "coralith/scene/graphs/diagram_scenes.h"
#include "coralith/scene/graphs/graph_marks.h"

namespace coralith {

using scene_elements::line;
using scene_elements::pen;
using scene_elements::text;

RenderScene renderScene(const RequirementLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    RenderScene scene = graph_marks::emptyScene(layout.size, theme);
    auto& out = scene.elements;

    for (const auto& edge : layout.edges) {
        if (edge.points.size() >= 2)
            out.push_back(
                RenderScene::Polyline{edge.points, pen(theme.ink.withAlpha(0.42)), false, true});
    }

    for (const auto& box : layout.boxes) {
        const DiagramColor c = theme.categoricalColor(box.colorIndex);
        const Rect& f = box.frame;
        const double cx = f.midX(), t = f.minY(), l = f.minX(), r = f.maxX();
        out.push_back(
            graph_marks::box(f, 6, c.withAlpha(box.isElement ? 0.1 : 0.14), pen(c.withAlpha(0.6))));
        out.push_back(text(box.stereotype, {cx, t + 18}, 9.5, RenderScene::FontWeight::regular,
                           theme.secondaryText));
        out.push_back(
            text(box.name, {cx, t + 35}, 12.5, RenderScene::FontWeight::semibold, theme.ink));
        out.push_back(line({{l + 11, t + 49}, {r - 11, t + 49}}, pen(theme.hairline)));
        double y = t + 60.5;
        for (const auto& detail : box.detailLines) {
            const double w = measure(detail, 10.5).width;
            out.push_back(text(detail, {l + 11 + w / 2, y}, 10.5, RenderScene::FontWeight::regular,
                               theme.secondaryText));
            y += 15;
        }
    }

    for (const auto& edge : layout.edges) {
        if (edge.points.size() >= 2 && !edge.label.empty()) {
            out.push_back(graph_marks::connectionLabel(edge.label, edge.labelPoint, theme));
        }
    }
    return scene;
}

}  // namespace coralith
