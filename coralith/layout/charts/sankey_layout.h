// The sankey layout: one vertical bar per node in columns by flow depth, bar heights
// proportional to the node's throughput, one ribbon per link from the source bar's right
// edge to the target bar's left edge, and a label beside every bar.
#pragma once

#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"

namespace coralith {

struct SankeyLayout {
    struct Node {  // one per diagram node, in node order
        std::string label;
        Rect rect;           // the bar, 16 wide
        int colorIndex = 0;  // the node's position in the diagram
        Point labelCenter;   // left of a bar in the first column, right of every other bar
        bool operator==(const Node&) const = default;
    };

    struct Link {  // one per link between two known nodes, in link order
        Point sourceTop;
        Point sourceBottom;
        Point targetTop;
        Point targetBottom;
        int colorIndex = 0;  // the source node's position
        // The ribbon's centre line: 2 points, or 4 rising to y 10 above the bars when the
        // target lies two or more columns right of the source.
        Route route;
        bool operator==(const Link&) const = default;
    };

    Size size;  // clamped to 80 … 3800 by 60 … 3800; the content is never rescaled
    std::vector<Node> nodes;
    std::vector<Link> links;
    bool operator==(const SankeyLayout&) const = default;
};

}  // namespace coralith
