#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

Point mid(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The cubic P0…P3 split at its parameter midpoint, each half as one quadratic piece whose
// control point matches the half's end tangents on average.
void appendSplitCubic(std::vector<RenderScene::PathVerb>& verbs, Point p0, Point p1, Point p2,
                      Point p3) {
    const Point q1 = mid(p0, p1), r = mid(p1, p2), q3 = mid(p2, p3);
    const Point s1 = mid(q1, r), s2 = mid(r, q3);
    const Point m = mid(s1, s2);
    const auto control = [](Point a, Point b, Point ends0, Point ends1) {
        return Point{(3 * (a.x + b.x) - (ends0.x + ends1.x)) / 4,
                     (3 * (a.y + b.y) - (ends0.y + ends1.y)) / 4};
    };
    verbs.push_back(RenderScene::Quad{m, control(q1, s1, p0, m)});
    verbs.push_back(RenderScene::Quad{p3, control(s2, q3, m, p3)});
}

RenderScene::Path ribbon(const SankeyLayout::Link& link) {
    const double mx = (link.sourceTop.x + link.targetTop.x) / 2;
    RenderScene::Path path;
    path.verbs.push_back(RenderScene::Move{link.sourceTop});
    appendSplitCubic(path.verbs, link.sourceTop, {mx, link.sourceTop.y}, {mx, link.targetTop.y},
                     link.targetTop);
    path.verbs.push_back(RenderScene::Line{link.targetBottom});
    appendSplitCubic(path.verbs, link.targetBottom, {mx, link.targetBottom.y},
                     {mx, link.sourceBottom.y}, link.sourceBottom);
    path.verbs.push_back(RenderScene::Close{});
    return path;
}

}  // namespace

RenderScene renderScene(const SankeyLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(layout.links.size() + 2 * layout.nodes.size());
    const double ribbonAlpha = theme.prefersDark ? 0.34 : 0.28;
    for (const auto& link : layout.links) {
        out.push_back(RenderScene::Shape{
            ribbon(link), theme.categoricalColor(link.colorIndex).withAlpha(ribbonAlpha),
            std::nullopt});
    }
    for (const auto& node : layout.nodes) {
        const DiagramColor color = theme.categoricalColor(node.colorIndex);
        out.push_back(RenderScene::Shape{RenderScene::RoundedRect{node.rect, 2},
                                         color.withAlpha(0.9), scene_elements::pen(color)});
    }
    for (const auto& node : layout.nodes) {
        if (!node.label.empty()) {
            out.push_back(scene_elements::text(node.label, node.labelCenter, 11,
                                               RenderScene::FontWeight::regular, theme.ink,
                                               theme.canvas));
        }
    }
    return scene;
}

}  // namespace coralith
