// Where a text element's centre goes when the layout gives the point where the run starts
// (left-aligned) or ends (right-aligned): the measured width is the only size used, so the
// run sits on the anchor's line whatever height the measurer reports.
#pragma once

#include <string_view>

#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::scene_elements {

inline Point startingAt(Point start, std::string_view text, double fontSize,
                        const TextMeasurer& measure) {
    return {start.x + measure(text, fontSize).width * 0.5, start.y};
}

inline Point endingAt(Point end, std::string_view text, double fontSize,
                      const TextMeasurer& measure) {
    return {end.x - measure(text, fontSize).width * 0.5, end.y};
}

}  // namespace coralith::scene_elements
