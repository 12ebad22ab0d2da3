// Small makers of display-list elements that every scene builder writes the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coralith/scene/render_scene.h"

namespace coralith::scene_elements {

inline RenderScene::Stroke pen(const DiagramColor& color, double width = 1, bool dashed = false) {
    return {color, width, dashed};
}

// Text showing what `label` says, rotated by `rotation` radians, with a plate only when
// `backing` is given.
RenderScene::Text labelText(std::string_view label, Point center, double fontSize,
                            RenderScene::FontWeight weight, const DiagramColor& color,
                            std::optional<DiagramColor> backing = std::nullopt,
                            double rotation = 0);

// Unrotated text, with a plate only when `backing` is given.
inline RenderScene::Text text(std::string_view label, Point center, double fontSize,
                              RenderScene::FontWeight weight, const DiagramColor& color,
                              std::optional<DiagramColor> backing = std::nullopt) {
    return labelText(label, center, fontSize, weight, color, backing);
}

// A line without arrowheads.
inline RenderScene::Polyline line(std::vector<Point> points, const RenderScene::Stroke& stroke) {
    return {std::move(points), stroke, false, false};
}

}  // namespace coralith::scene_elements
