// The Ishikawa (fishbone) layout: a horizontal spine ending in a head box holding the
// problem, one slanted rib per cause alternately above and below the spine, and one short
// horizontal twig per sub-cause along its rib. The problem is measured at 12 points, cause
// and sub-cause labels at 10.5.
#pragma once

#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/ishikawa_diagram.h"

namespace coralith {

struct IshikawaLayout {
    struct Twig {    // one per sub-cause, spread from the rib's outer end towards the spine
        Point from;  // on the rib
        Point to;    // 16 to the right
        std::string label;
        Point labelCenter;
        bool operator==(const Twig&) const = default;
    };
    struct Rib {
        std::string label;
        Point from;  // on the spine
        Point to;    // the outer end
        Point labelCenter;
        bool above = false;
        int colorIndex = 0;  // the cause's position
        std::vector<Twig> twigs;
        bool operator==(const Rib&) const = default;
    };

    Size size;
    Point spineStart;
    Point spineEnd;  // where the head begins
    Rect headFrame;
    std::string problem;
    std::vector<Rib> ribs;  // the ribs above the spine, then those below
    bool operator==(const IshikawaLayout&) const = default;
};

}  // namespace coralith
