// Marks that several graph-kind scenes draw alike: the filled arrowhead at a route's end,
// the label of a connection on a plate of the canvas colour, boxes, titles, and the drawing
// order of nested boxes.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"
#include "coralith/scene/scene_elements.h"

namespace coralith::graph_marks {

// A triangle with its tip on `tip`, pointing away from `from`: sides 8.5 long, opened 0.4
// radians either side of the line. Filled, not stroked.
inline RenderScene::Shape filledArrowhead(Point tip, Point from, const DiagramColor& color) {
    const double theta = std::atan2(tip.y - from.y, tip.x - from.x);
    const auto corner = [&](double angle) {
        return Point{tip.x - 8.5 * std::cos(angle), tip.y - 8.5 * std::sin(angle)};
    };
    return {RenderScene::Polygon{{tip, corner(theta - 0.4), corner(theta + 0.4)}}, color,
            std::nullopt};
}

// A scene of the layout's size on the theme's canvas, with no elements yet.
inline RenderScene emptyScene(const Size& size, const RenderTheme& theme) {
    RenderScene scene;
    scene.size = size;
    scene.background = theme.canvas;
    return scene;
}

// A connection drawn to its last point with the filled arrowhead there (two points or more).
inline void appendArrowedLine(std::vector<RenderScene::Element>& out, const Route& points,
                              const RenderScene::Stroke& stroke, const DiagramColor& head) {
    out.push_back(scene_elements::line(points, stroke));
    out.push_back(filledArrowhead(points.back(), points[points.size() - 2], head));
}

// A connection's label: 10.5 pt, regular, secondary text on a canvas plate.
inline RenderScene::Text connectionLabel(std::string label, Point center,
                                         const RenderTheme& theme) {
    return scene_elements::text(std::move(label), center, 10.5, RenderScene::FontWeight::regular,
                                theme.secondaryText, theme.canvas);
}

inline RenderScene::Shape box(const Rect& frame, double radius, std::optional<DiagramColor> fill,
                              std::optional<RenderScene::Stroke> stroke) {
    return {RenderScene::RoundedRect{frame, radius}, fill, stroke};
}

inline RenderScene::Shape oval(const Rect& frame, std::optional<DiagramColor> fill,
                               std::optional<RenderScene::Stroke> stroke) {
    return {RenderScene::Ellipse{frame}, fill, stroke};
}

// A cylinder standing in the frame, filled and stroked, then the front rim of its top
// ellipse stroked. A control point 2c from its chord bulges the curve by c = cylinderCap().
inline void appendCylinder(std::vector<RenderScene::Element>& out, const Rect& f,
                           std::optional<DiagramColor> fill, const RenderScene::Stroke& stroke) {
    const double c = cylinderCap(f);
    const double top = f.minY() + c, bottom = f.maxY() - c;
    out.push_back(RenderScene::Shape{
        RenderScene::Path{
            {RenderScene::Move{{f.minX(), top}}, RenderScene::Line{{f.minX(), bottom}},
             RenderScene::Quad{{f.maxX(), bottom}, {f.midX(), bottom + 2 * c}},
             RenderScene::Line{{f.maxX(), top}},
             RenderScene::Quad{{f.minX(), top}, {f.midX(), top - 2 * c}}, RenderScene::Close{}}},
        fill, stroke});
    out.push_back(RenderScene::Shape{
        RenderScene::Path{{RenderScene::Move{{f.minX(), top}},
                           RenderScene::Quad{{f.maxX(), top}, {f.midX(), top + 2 * c}}}},
        std::nullopt, stroke});
}

inline bool present(const std::optional<std::string>& label) {
    return label && !label->empty();
}

// A diagram title centred at the top, 14 pt down.
inline RenderScene::Text diagramTitle(std::string title, const Size& size,
                                      const RenderTheme& theme) {
    return scene_elements::text(std::move(title), {size.width / 2, 14}, 12.5,
                                RenderScene::FontWeight::semibold, theme.ink);
}

// A class or entity box and its name centred in the name compartment, below the band of
// `bandHeight` at its top that a class's annotation takes.
inline void appendNamedBox(std::vector<RenderScene::Element>& out, const Rect& frame,
                           const std::string& name, double nameHeight, const RenderTheme& theme,
                           double bandHeight = 0) {
    out.push_back(box(frame, 4, theme.accent.withAlpha(0.06),
                      scene_elements::pen(theme.ink.withAlpha(0.35))));
    out.push_back(scene_elements::text(
        name, {frame.midX(), frame.minY() + bandHeight + (nameHeight - bandHeight) / 2}, 12,
        RenderScene::FontWeight::semibold, theme.ink));
}

// Boxes in drawing order: an enclosing one (smaller depth) first, equal depths in list order.
template <typename Container>
std::vector<const Container*> outerFirst(const std::vector<Container>& containers) {
    std::vector<const Container*> boxes;
    boxes.reserve(containers.size());
    for (const auto& container : containers)
        boxes.push_back(&container);
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const auto* a, const auto* b) { return a->depth < b->depth; });
    return boxes;
}

}  // namespace coralith::graph_marks
