// Small makers of display-list elements that every scene builder writes the same way.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coralith/scene/render_scene.h"

namespace coralith::scene_elements {

inline RenderScene::Stroke pen(const DiagramColor& color, double width = 1, bool dashed = false) {
    return {color, width, dashed};
}

// Unrotated text, with a plate only when `backing` is given.
inline RenderScene::Text text(std::string string, Point center, double fontSize,
                              RenderScene::FontWeight weight, const DiagramColor& color,
                              std::optional<DiagramColor> backing = std::nullopt) {
    return {std::move(string), center, fontSize, weight, color, backing, 0};
}

// A line without arrowheads.
inline RenderScene::Polyline line(std::vector<Point> points, const RenderScene::Stroke& stroke) {
    return {std::move(points), stroke, false, false};
}

}  // namespace coralith::scene_elements
