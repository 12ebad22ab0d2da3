#include <algorithm>

#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/hierarchies/cubic_quads.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

// Leaves the parent heading right and enters the child from its left, even when the child
// sits left of or close to the parent.
RenderScene::Path branch(const MindmapLayout::Edge& edge) {
    const Point from = edge.from, to = edge.to;
    const double dx = std::max((to.x - from.x) * 0.5, 8.0);
    RenderScene::Path path;
    path.verbs.push_back(RenderScene::Move{from});
    for (auto& verb :
         scene_curves::cubicQuads(from, {from.x + dx, from.y}, {to.x - dx, to.y}, to)) {
        path.verbs.push_back(verb);
    }
    return path;
}

RenderScene::ShapePath rootPath(MindmapShape shape, const Rect& frame) {
    MindmapRootOutline outline = mindmapRootOutline(shape, frame);
    if (outline.ellipse)
        return RenderScene::Ellipse{frame};
    if (outline.points.empty())
        return RenderScene::RoundedRect{frame, outline.radius};
    return RenderScene::Polygon{std::move(outline.points)};
}

}  // namespace

RenderScene renderScene(const MindmapLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    using Weight = RenderScene::FontWeight;
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(layout.edges.size() + 3 * layout.nodes.size());
    for (const auto& edge : layout.edges) {
        out.push_back(RenderScene::Shape{
            branch(edge), std::nullopt,
            scene_elements::pen(theme.categoricalColor(edge.colorIndex).withAlpha(0.55), 2)});
    }
    for (const auto& node : layout.nodes) {
        const Rect& f = node.frame;
        if (node.depth == 0) {
            out.push_back(
                RenderScene::Shape{rootPath(layout.rootShape, f), theme.accent, std::nullopt});
            out.push_back(scene_elements::text(node.label, f.center(), 10.5, Weight::semibold,
                                               DiagramColor(1, 1, 1, 1)));
            continue;
        }
        scene_elements::appendTintedBox(out, f, 7, theme.categoricalColor(node.colorIndex), 0.16,
                                        0.5);
        out.push_back(
            scene_elements::text(node.label, f.center(), 10.5, Weight::regular, theme.ink));
    }
    return scene;
}

}  // namespace coralith
