#include <cmath>

#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/hierarchies/cubic_quads.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using Weight = RenderScene::FontWeight;

// A link within one lane is a straight line; between lanes an S-curve that leaves and
// enters along the lanes (horizontally, or vertically in a vertical graph).
RenderScene::Element connection(const GitGraphLayout::Edge& edge, bool vertical,
                                const RenderScene::Stroke& stroke) {
    const Point from = edge.from, to = edge.to;
    if (std::abs(vertical ? from.x - to.x : from.y - to.y) < 0.5) {  // one lane
        return scene_elements::line({from, to}, stroke);
    }
    const double dx = vertical ? 0 : (to.x - from.x) * 0.5;
    const double dy = vertical ? (to.y - from.y) * 0.5 : 0;
    RenderScene::Path path;
    path.verbs.push_back(RenderScene::Move{from});
    for (auto& verb :
         scene_curves::cubicQuads(from, {from.x + dx, from.y + dy}, {to.x - dx, to.y - dy}, to)) {
        path.verbs.push_back(verb);
    }
    return RenderScene::Shape{std::move(path), std::nullopt, stroke};
}

void appendCommit(std::vector<RenderScene::Element>& out, const GitGraphLayout& layout,
                  const GitGraphLayout::Commit& commit, const RenderTheme& theme,
                  const TextMeasurer& measure) {
    const Point c = commit.center;
    const double r = commit.isMerge ? 5.5 : 6.5;
    out.push_back(RenderScene::Shape{RenderScene::Ellipse{{c.x - r, c.y - r, 2 * r, 2 * r}},
                                     theme.categoricalColor(commit.colorIndex), std::nullopt});
    if (commit.isMerge) {  // the hole that makes a merge read as a ring
        out.push_back(RenderScene::Shape{RenderScene::Ellipse{{c.x - 2.5, c.y - 2.5, 5, 5}},
                                         theme.canvas, std::nullopt});
    }
    if (commit.label && commit.labelCenter) {
        out.push_back(scene_elements::text(*commit.label, *commit.labelCenter, 8.5, Weight::regular,
                                           theme.secondaryText));
    }
    if (commit.tag) {
        const Rect badge = gitTagBadge(layout, c, measure(*commit.tag, 8.5).width);
        out.push_back(RenderScene::Shape{RenderScene::RoundedRect{badge, 3},
                                         theme.accent.withAlpha(0.16), std::nullopt});
        out.push_back(
            scene_elements::text(*commit.tag, badge.center(), 8.5, Weight::medium, theme.ink));
    }
}

}  // namespace

RenderScene renderScene(const GitGraphLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    RenderScene scene{layout.size, theme.canvas, {}};
    auto& out = scene.elements;
    out.reserve(layout.edges.size() + layout.laneLabels.size() + 5 * layout.commits.size());
    for (const auto& edge : layout.edges) {
        out.push_back(connection(
            edge, layout.vertical,
            scene_elements::pen(theme.categoricalColor(edge.colorIndex).withAlpha(0.8), 2.5)));
    }
    for (const auto& lane : layout.laneLabels) {
        out.push_back(scene_elements::text(
            lane.name, scene_elements::startingAt(lane.point, lane.name, 10.5, measure), 10.5,
            Weight::semibold, theme.categoricalColor(lane.colorIndex)));
    }
    for (const auto& commit : layout.commits) {
        appendCommit(out, layout, commit, theme, measure);
    }
    return scene;
}

}  // namespace coralith
