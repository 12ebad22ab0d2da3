// Element makers the chart, hierarchy and method scenes share. A text element holds only its
// centre, so a text the layout anchors at its start (left-aligned) or end (right-aligned) is
// placed from its measured width, the only size used: the run sits on the anchor's line
// whatever height the measurer reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/scene_elements.h"

namespace coralith::scene_elements {

inline Point startingAt(Point start, std::string_view text, double fontSize,
                        const TextMeasurer& measure) {
    return {start.x + measure(text, fontSize).width * 0.5, start.y};
}

inline Point endingAt(Point end, std::string_view text, double fontSize,
                      const TextMeasurer& measure) {
    return {end.x - measure(text, fontSize).width * 0.5, end.y};
}

// A text starting at `start`; nothing (and no measuring) when it is empty.
inline void appendStartingAt(std::vector<RenderScene::Element>& out, const std::string& string,
                             Point start, double fontSize, RenderScene::FontWeight weight,
                             const DiagramColor& color, const TextMeasurer& measure) {
    if (!string.empty()) {
        out.push_back(
            text(string, startingAt(start, string, fontSize, measure), fontSize, weight, color));
    }
}

// A box tinted with `color` at `fillAlpha`, then its 1-point outline at `strokeAlpha` inset by
// half a point so that the line lies wholly inside the box.
inline void appendTintedBox(std::vector<RenderScene::Element>& out, const Rect& frame,
                            double radius, const DiagramColor& color, double fillAlpha,
                            double strokeAlpha) {
    out.push_back(RenderScene::Shape{RenderScene::RoundedRect{frame, radius},
                                     color.withAlpha(fillAlpha), std::nullopt});
    out.push_back(RenderScene::Shape{RenderScene::RoundedRect{frame.outset(-0.5, -0.5), radius},
                                     std::nullopt, pen(color.withAlpha(strokeAlpha))});
}

}  // namespace coralith::scene_elements
