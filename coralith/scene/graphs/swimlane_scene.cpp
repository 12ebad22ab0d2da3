#include <numbers>

#include "coralith/scene/graphs/diagram_scenes.h"
#include "coralith/scene/graphs/graph_marks.h"

namespace coralith {

using NodeShape = Flowchart::NodeShape;
using scene_elements::pen;
using scene_elements::text;

RenderScene renderScene(const SwimlaneLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    RenderScene scene = graph_marks::emptyScene(layout.size, theme);
    auto& out = scene.elements;

    for (std::size_t i = 0; i < layout.lanes.size(); ++i) {
        const auto& lane = layout.lanes[i];
        out.push_back(graph_marks::box(
            lane.band, 0, theme.categoricalColor(static_cast<long long>(i)).withAlpha(0.07),
            pen(theme.hairline)));
        if (lane.label.empty())
            continue;
        // Written upward along the band's left edge.
        RenderScene::Text name = text(lane.label, {lane.band.minX() + 12, lane.band.midY()}, 10,
                                      RenderScene::FontWeight::semibold, theme.secondaryText);
        name.rotation = -std::numbers::pi / 2;
        out.push_back(std::move(name));
    }

    for (const auto& edge : layout.edges) {
        if (edge.points.size() < 2)
            continue;
        out.push_back(RenderScene::Polyline{
            edge.points, pen(theme.secondaryText.withAlpha(0.75), 1.2, edge.dashed), false, true});
        if (graph_marks::present(edge.label) && edge.labelCenter)
            out.push_back(graph_marks::connectionLabel(*edge.label, *edge.labelCenter, theme));
    }

    const DiagramColor fill = theme.accent.withAlpha(0.1);
    const RenderScene::Stroke outline = pen(theme.ink.withAlpha(0.75), 1.2);
    for (const auto& node : layout.nodes) {
        const Rect& f = node.frame;
        RenderScene::ShapePath path = RenderScene::RoundedRect{f, 3};
        switch (node.shape) {
            case NodeShape::rounded:
                path = RenderScene::RoundedRect{f, 8};
                break;
            case NodeShape::stadium:
                path = RenderScene::RoundedRect{f, f.height / 2};
                break;
            case NodeShape::circle:
            case NodeShape::doubleCircle:
                path = RenderScene::Ellipse{f};
                break;
            case NodeShape::diamond:
                path = RenderScene::Polygon{{{f.midX(), f.minY()},
                                             {f.maxX(), f.midY()},
                                             {f.midX(), f.maxY()},
                                             {f.minX(), f.midY()}}};
                break;
            default:
                break;
        }
        out.push_back(RenderScene::Shape{std::move(path), fill, outline});
        out.push_back(
            text(node.label, f.center(), 12, RenderScene::FontWeight::regular, theme.ink));
    }
    return scene;
}

}  // namespace coralith
