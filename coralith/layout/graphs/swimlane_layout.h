// The swimlane layout: one horizontal band per lane, stacked downwards, and the nodes in
// columns from a layering of the flow, so that the flow runs left to right across all
// lanes while each node stays in its lane's band. Edges are straight or orthogonal, and go
// around the boxes they do not join; their labels sit beside them, clear of the boxes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"

namespace coralith {

struct SwimlaneLayout {
    struct Lane {  // one per lane, in lane order
        std::string label;
        Rect band;
        bool operator==(const Lane&) const = default;
    };

    struct Node {  // lane by lane, then column by column, then top to bottom
        std::string id;
        std::string label;
        Flowchart::NodeShape shape = Flowchart::NodeShape::rectangle;
        Rect frame;
        bool operator==(const Node&) const = default;
    };

    struct Edge {      // one per edge whose two ends were placed, in edge order
        Route points;  // from the source frame to the target frame: 2 or 4 points, more
                       // when the route goes around boxes
        std::optional<std::string> label;
        bool dashed = false;
        std::optional<Point> labelCenter;  // present exactly when `label` is
        bool operator==(const Edge&) const = default;
    };

    Size size;
    std::vector<Lane> lanes;
    std::vector<Node> nodes;
    std::vector<Edge> edges;
    bool operator==(const SwimlaneLayout&) const = default;
};

}  // namespace coralith
