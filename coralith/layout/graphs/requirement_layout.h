// The requirement layout: one 204-wide box per requirement and per element in a grid of
// up to three columns filled row by row, all boxes of a row equally tall and grown to hold
// their whole texts, and one orthogonal polyline per relation, labelled with the relation
// kind. Each relation leaves and enters its boxes at ends of its own and runs on a track of
// its own in the corridor between two rows; a relation between rows further apart runs
// down a lane in a gap between columns or beside the grid, shared only with relations whose
// rows it does not reach. No two relations share a stretch of line or an end.
#pragma once

#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"

namespace coralith {

struct RequirementLayout {
    struct Box {  // requirements first, then elements, in diagram order
        Rect frame;
        std::string stereotype;  // "«functionalRequirement»", … or "«element»"
        std::string name;
        std::vector<std::string> detailLines;  // id, wrapped text, risk, verify; or type, ref
        bool isElement = false;
        int colorIndex = 0;  // the requirement kind's position 0 … 5; 7 for elements
        bool operator==(const Box&) const = default;
    };

    struct Edge {           // one per relation whose two ends exist, in relation order
        Route points;       // 4 or 6 points from the source box to the destination box
        std::string label;  // the relation kind: "satisfies", "traces", …
        Point labelPoint;   // the centre of the label, on the route's last level run

        Point from() const { return points.empty() ? Point{} : points.front(); }
        Point to() const { return points.empty() ? Point{} : points.back(); }
        bool operator==(const Edge&) const = default;
    };

    Size size;  // at most 3990 each way; lower boxes may lie beyond it
    std::vector<Box> boxes;
    std::vector<Edge> edges;
    bool operator==(const RequirementLayout&) const = default;
};

}  // namespace coralith
