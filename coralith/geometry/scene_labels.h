// The label boxes the scene converters share: every text is measured at 10.5 points and
// only its width is used; heights are fixed by each converter.
#pragma once

#include <string_view>

#include "coralith/geometry/diagram_scene.h"

namespace coralith::scene_labels {

inline constexpr double kFontSize = 10.5;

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

}  // namespace coralith::scene_labels
