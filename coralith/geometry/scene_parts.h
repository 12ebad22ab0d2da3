// What the scene converters share: the empty scene of a kind, edge labels that are absent
// when empty, and label boxes. Every text is measured at 10.5 points and only its width is
// used; heights are fixed by each converter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "coralith/geometry/diagram_scene.h"

namespace coralith::scene_parts {

inline constexpr double kFontSize = 10.5;

// A scene of the kind `name` on a canvas of `size`, with nothing on it and no titles.
inline DiagramScene emptyScene(std::string name, Size size) {
    return {std::move(name), size, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
}

// The kinds whose edges carry no empty label keep it absent instead.
inline std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

inline double width(std::string_view text, const TextMeasurer& measure) {
    return measure(text, kFontSize).width;
}

// The frame `width` wide and 14 high whose centre is (cx, cy).
inline Rect centredFrame(Point center, double width) {
    return {center.x - width / 2, center.y - 7, width, 14};
}

// The frame 14 high whose left edge is at x and whose middle is at y.
inline Rect leftAlignedFrame(Point at, double width) {
    return {at.x, at.y - 7, width, 14};
}

// A label of `text` centred on `center`, measured.
inline DiagramScene::Label centred(std::string text, Point center, const TextMeasurer& measure,
                                   bool backed = false) {
    const Rect frame = centredFrame(center, width(text, measure));
    return {std::move(text), frame, std::nullopt, backed};
}

// A label of `text` left-aligned at `at`, measured.
inline DiagramScene::Label leftAligned(std::string text, Point at, const TextMeasurer& measure,
                                       bool backed = false) {
    const Rect frame = leftAlignedFrame(at, width(text, measure));
    return {std::move(text), frame, std::nullopt, backed};
}

// The label of edge `index`, centred on `center`, on a backing plate.
inline DiagramScene::Label edgeLabel(std::string text, Point center, std::size_t index,
                                     const TextMeasurer& measure) {
    DiagramScene::Label label = centred(std::move(text), center, measure, true);
    label.anchorEdge = static_cast<std::int64_t>(index);
    return label;
}

inline bool nonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace coralith::scene_parts
