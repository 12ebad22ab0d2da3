// The Wardley map layout: components placed on a fixed 560 × 400 plot by evolution (left to
// right) and visibility (top to bottom), links and evolution arrows as straight segments,
// notes as centred texts, and one name label per component, chosen among eight positions
// around it by a cost that keeps labels off each other, off the segments and off other
// components. Names and notes are measured at 10.5 points.
//
// Rectangles that only share an edge or a corner do not intersect here: a candidate whose
// margin-grown frame just touches a placed label is accepted, and a component marker whose
// square just touches a candidate adds no cost.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/wardley_map.h"

namespace coralith {

struct WardleyLayout {
    struct Band {  // an evolution stage boundary
        double x = 0;
        std::string name;
        bool operator==(const Band&) const = default;
    };
    struct Node {  // one per component, in component order
        std::string name;
        Point center;
        bool isAnchor = false;
        bool inertia = false;
        std::optional<std::string> decorator;  // "build", "buy", "outsource" or "market"
        Rect labelFrame;
        bool operator==(const Node&) const = default;
    };
    struct Link {
        Point from;
        Point to;
        bool isFlow = false;
        bool operator==(const Link&) const = default;
    };
    struct Evolve {  // horizontal: the component's y, the target evolution's x
        Point from;
        Point to;
        bool operator==(const Evolve&) const = default;
    };
    struct Note {
        std::string text;
        Point center;
        bool operator==(const Note&) const = default;
    };

    Size size;
    std::optional<std::string> title;
    Rect plotFrame;
    std::vector<Band>
        bands;  // "Genesis", "Custom Built", "Product (+rental)", "Commodity (+utility)"
    std::vector<Node> nodes;
    std::vector<Link> links;      // those whose two names are components
    std::vector<Evolve> evolves;  // those whose name is a component
    std::vector<Note> notes;
    bool operator==(const WardleyLayout&) const = default;
};

}  // namespace coralith
