// The Venn layout: one circle per set, its radius following the set's share of the mean
// size, placed in a fixed pattern for one, two and three sets and in a row otherwise, with a
// label centre per circle and one region label per overlap. No text is measured.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/venn_diagram.h"

namespace coralith {

struct VennLayout {
    struct Circle {  // one per set, in set order
        std::string id;
        std::optional<std::string> label;  // the set's caption, else its id: always present
        Point center;
        double radius = 0;
        int colorIndex = 0;  // the set's position
        Point labelCenter;   // pushed away from the other circles
        bool operator==(const Circle&) const = default;
    };
    struct RegionLabel {  // one per overlap naming only existing sets, in overlap order
        std::string text;
        Point center;
        bool operator==(const RegionLabel&) const = default;
    };

    Size size;
    std::optional<std::string> title;  // set across the top, above the circles
    std::vector<Circle> circles;
    std::vector<RegionLabel> regionLabels;
    bool operator==(const VennLayout&) const = default;
};

}  // namespace coralith
