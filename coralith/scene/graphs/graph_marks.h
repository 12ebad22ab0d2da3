// Marks that several graph-kind scenes draw alike: the filled arrowhead at a route's end,
// the label of a connection on a plate of the canvas colour, and a plain box.
#pragma once

#include <cmath>
#include <optional>
#include <string>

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

inline bool present(const std::optional<std::string>& label) {
    return label && !label->empty();
}

}  // namespace coralith::graph_marks
