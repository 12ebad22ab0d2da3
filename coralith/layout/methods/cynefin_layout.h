// The Cynefin layout: a two-by-two grid of domain quadrants listing their items, an optional
// centre disc for confusion, and the transitions between domains as short arrows. No text is
// measured: every position follows from the item counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/cynefin_diagram.h"

namespace coralith {

struct CynefinLayout {
    struct Item {
        std::string text;
        Point center;
        bool operator==(const Item&) const = default;
    };
    struct Quadrant {
        std::string domain;     // "complex", "complicated", "clear", "chaotic", "confusion"
        std::string name;       // the caption, "Complex" and so on
        std::string heuristic;  // the domain's guiding phrase
        Rect frame;             // the confusion disc's bounding square for the centre
        int colorIndex = 0;
        std::vector<Item> items;
        bool operator==(const Quadrant&) const = default;
    };
    struct Transition {
        Point from;
        Point to;
        std::optional<std::string> label;
        Point labelCenter;
        bool operator==(const Transition&) const = default;
    };

    Size size;
    std::optional<std::string> title;
    std::vector<Quadrant> quadrants;  // complex, complicated, chaotic, clear
    std::optional<Quadrant> center;   // present when the diagram names confusion
    double centerRadius = 52;
    std::vector<Transition> transitions;
    bool operator==(const CynefinLayout&) const = default;
};

}  // namespace coralith
