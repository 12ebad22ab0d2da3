// A box of participants laid out: a band behind their heads and lifelines with its label at
// the top. Sequence boxes and ZenUML groups are placed and drawn alike.
#pragma once

#include <optional>
#include <string>

#include "coralith/layout/geometry.h"

namespace coralith {

struct BoxBand {
    std::optional<std::string> label;
    Rect rect;
    int colorIndex = 0;                // the box's index in its diagram's list of boxes
    std::optional<std::string> color;  // the box's colour as its source writes it
    bool operator==(const BoxBand&) const = default;
};

}  // namespace coralith
