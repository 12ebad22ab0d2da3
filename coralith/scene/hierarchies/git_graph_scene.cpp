#include <cmath>

#include "coralith/scene/anchored_elements.h"
#include "coralith/scene/hierarchies/cubic_quads.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using Weight = RenderScene::FontWeight;

RenderScene::Element connection(const GitGraphLayout::Edge& edge,
                                const RenderScene::Stroke& stroke) {
    const Point from = edge.from, to = edge.to;
    if (std::abs(from.y - to.y) < 0.5) {  // one lane
        return scene_elements::line({from, to}, stroke);
    }
    const double dx = (to.x - from.x) * 0.5;
    RenderScene::Path path;
    path.verbs.push_back(RenderScene::Move{from});
    for (auto& verb :
         scene_curves::cubicQuads(from, {from.x + dx, from.y}, {to.x - dx, to.y}, to)) {
        path.verbs.push_back(verb);
    }
    return RenderScene::Shape{std::move(path), std::nullopt, stroke};
}

void appendCommit(std::vector<RenderScene::Element>& out, const GitGraphLayout::Commit& commit,
                  const RenderTheme& theme, const TextMeasurer& measure) {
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
        const double w = measure(*commit.tag, 8.5).width;
        const Rect badge{c.x - w * 0.5 - 4, c.y - 15 - 6, w + 8, 13};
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
            edge,
            scene_elements::pen(theme.categoricalColor(edge.colorIndex).withAlpha(0.8), 2.5)));
    }
    for (const auto& lane : layout.laneLabels) {
        out.push_back(scene_elements::text(
            lane.name, scene_elements::startingAt(lane.point, lane.name, 10.5, measure), 10.5,
            Weight::semibold, theme.categoricalColor(lane.colorIndex)));
    }
    for (const auto& commit : layout.commits) {
        appendCommit(out, commit, theme, measure);
    }
    return scene;
}

}  // namespace coralith
