// A box of participants laid out: a band behind their heads and lifelines with its label at
// the top. Sequence boxes and ZenUML groups are placed and drawn alike.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coralith/layout/geometry.h"

namespace coralith {

struct BoxBand {
    std::optional<std::string> label;
    Rect rect;
    int colorIndex = 0;                // the box's index in its diagram's list of boxes
    std::optional<std::string> color;  // the box's colour as its source writes it
    bool operator==(const BoxBand&) const = default;
};

// From the left edge of the leftmost member's head to the right edge of the rightmost one;
// nothing when no member has a head. `headOf(id)` gives a member's head frame, or nothing for
// a name that has none.
template <typename HeadOf>
std::optional<std::pair<double, double>> membersSpan(const std::vector<std::string>& memberIDs,
                                                     HeadOf headOf) {
    std::optional<std::pair<double, double>> span;
    for (const auto& id : memberIDs) {
        if (const std::optional<Rect> head = headOf(id)) {
            span = span ? std::pair(std::min(span->first, head->minX()),
                                    std::max(span->second, head->maxX()))
                        : std::pair(head->minX(), head->maxX());
        }
    }
    return span;
}

}  // namespace coralith
