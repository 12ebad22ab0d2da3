#include "coralith/scene/graphs/flowchart_scene.h"

#include <algorithm>
#include <cmath>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/scene/graphs/graph_marks.h"
#include "coralith/scene/scene_elements.h"

namespace coralith {
namespace {

using Shape = Flowchart::NodeShape;
using scene_elements::pen;
using scene_elements::text;

constexpr double kArrowPullBack = 3;
constexpr double kTitleFontSize = 11;
constexpr double kEdgeLabelFontSize = 10.5;
constexpr double kNodeFontSize = 12;

struct Palette {
    DiagramColor line, nodeWash, boxLine, boxTitle, dot, nodeLabel, edgeLabel, plate;
    const DiagramColor& ink;

    explicit Palette(const RenderTheme& t)
        : line(t.ink.withAlpha(0.35)),
          nodeWash(t.accent.withAlpha(0.06)),
          boxLine(t.ink.withAlpha(0.28)),
          boxTitle(t.ink.withAlpha(0.75)),
          dot(t.ink.withAlpha(0.75)),
          nodeLabel(t.ink),
          edgeLabel(t.secondaryText),
          plate(t.canvas),
          ink(t.ink) {}

    DiagramColor boxWash(int depth) const {
        return ink.withAlpha(0.04 + 0.03 * std::min(depth, 3));
    }
};

// The route the line is drawn along: with an arrowhead at the end, the last point comes
// back 3 pt so the line does not poke through the head's tip.
Route drawnRoute(const FlowchartLayout::PlacedEdge& edge) {
    Route points = edge.points;
    if (edge.hasArrow && points.size() >= 2) {
        const Point p = points.back();
        const Point q = points[points.size() - 2];
        const double dx = p.x - q.x, dy = p.y - q.y;
        const double length = std::max(std::hypot(dx, dy), 0.001);
        points.back() = {p.x - kArrowPullBack * dx / length, p.y - kArrowPullBack * dy / length};
    }
    return points;
}

Rect inset(const Rect& r, double by) {
    return {r.minX() + by, r.minY() + by, std::abs(r.width) - 2 * by, std::abs(r.height) - 2 * by};
}

void appendNode(std::vector<RenderScene::Element>& out, const FlowchartLayout::PlacedNode& node,
                const Palette& colors) {
    const Rect& f = node.frame;
    const auto washed = [&](RenderScene::ShapePath path) {
        out.push_back(RenderScene::Shape{std::move(path), colors.nodeWash, pen(colors.line)});
    };
    Point labelAt = f.center();
    switch (node.shape) {
        case Shape::rectangle:
            washed(RenderScene::RoundedRect{f, 4});
            break;
        case Shape::rounded:
            washed(RenderScene::RoundedRect{f, 8});
            break;
        case Shape::stadium:
            washed(RenderScene::RoundedRect{f, f.height / 2});
            break;
        case Shape::diamond:
            washed(RenderScene::Polygon{{{f.midX(), f.minY()},
                                         {f.maxX(), f.midY()},
                                         {f.midX(), f.maxY()},
                                         {f.minX(), f.midY()}}});
            break;
        case Shape::circle:
            washed(RenderScene::Ellipse{f});
            break;
        case Shape::doubleCircle:
            washed(RenderScene::Ellipse{f});
            out.push_back(RenderScene::Shape{
                RenderScene::Ellipse{inset(f, DiagramLayoutEngine::doubleCircleGap)}, std::nullopt,
                pen(colors.line)});
            break;
        case Shape::hexagon: {
            const double i = std::min(0.22 * f.width, f.height / 2);
            washed(RenderScene::Polygon{{{f.minX(), f.midY()},
                                         {f.minX() + i, f.minY()},
                                         {f.maxX() - i, f.minY()},
                                         {f.maxX(), f.midY()},
                                         {f.maxX() - i, f.maxY()},
                                         {f.minX() + i, f.maxY()}}});
            break;
        }
        case Shape::subroutine: {
            washed(RenderScene::RoundedRect{f, 4});
            const double i = std::min(0.25 * f.width, 6.0);
            for (const double x : {f.minX() + i, f.maxX() - i}) {
                out.push_back(
                    scene_elements::line({{x, f.minY()}, {x, f.maxY()}}, pen(colors.line)));
            }
            break;
        }
        case Shape::cylinder:
            graph_marks::appendCylinder(out, f, colors.nodeWash, pen(colors.line));
            labelAt.y += cylinderCap(f) / 2;
            break;
        case Shape::stateStart:
            out.push_back(RenderScene::Shape{RenderScene::Ellipse{f}, colors.dot, std::nullopt});
            return;
        case Shape::stateEnd:
            out.push_back(RenderScene::Shape{RenderScene::Ellipse{inset(f, 1)}, std::nullopt,
                                             pen(colors.dot)});
            out.push_back(
                RenderScene::Shape{RenderScene::Ellipse{inset(f, 4.5)}, colors.dot, std::nullopt});
            return;
    }
    out.push_back(text(node.label, labelAt, kNodeFontSize, RenderScene::FontWeight::medium,
                       colors.nodeLabel));
}

}  // namespace

RenderScene renderScene(const FlowchartLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    const Palette colors(theme);
    RenderScene scene;
    scene.size = layout.size;
    scene.background = theme.canvas;
    auto& out = scene.elements;
    // Two elements for most boxes, edges and nodes: one allocation for the whole list.
    out.reserve(2 * (layout.containers.size() + layout.edges.size() + layout.nodes.size()) + 8);

    for (const auto* box : graph_marks::outerFirst(layout.containers)) {
        out.push_back(RenderScene::Shape{RenderScene::RoundedRect{box->frame, 6},
                                         colors.boxWash(box->depth), pen(colors.boxLine)});
        if (!box->label.empty()) {
            // The first line stands at the title's place; more lines go on below it.
            const double below = (measure.semibold(box->label, kTitleFontSize).height -
                                  measure.semibold(" ", kTitleFontSize).height) /
                                 2;
            out.push_back(
                text(box->label,
                     {box->frame.midX(),
                      box->frame.minY() + DiagramLayoutEngine::containerTitleMiddle + below},
                     kTitleFontSize, RenderScene::FontWeight::semibold, colors.boxTitle));
        }
    }

    for (const auto& edge : layout.edges) {
        RenderScene::Stroke stroke = pen(colors.line);
        stroke.dashed = edge.dashed;
        out.push_back(
            RenderScene::Polyline{drawnRoute(edge), stroke, edge.backArrow, edge.hasArrow});
    }

    // Labels sit on the route as the layout gave it, not on the shortened line.
    for (const auto& edge : layout.edges) {
        if (!edge.label || edge.label->empty())
            continue;
        const Point anchor = edge.labelPoint ? *edge.labelPoint : polylinePoint(edge.points, 0.5);
        out.push_back(text(*edge.label, anchor, kEdgeLabelFontSize,
                           RenderScene::FontWeight::regular, colors.edgeLabel, colors.plate));
    }

    for (const auto& node : layout.nodes)
        appendNode(out, node, colors);
    return scene;
}

}  // namespace coralith
