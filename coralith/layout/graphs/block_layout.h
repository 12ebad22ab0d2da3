// The block diagram layout: blocks fill a grid of equal cells row by row in written order
// (filler blocks take a cell and draw nothing; a group's blocks fill a grid of its own in the
// cells the group takes), labels too wide for their block wrap, and edges run through the
// gaps between cells by fixed patterns chosen from the grid positions of their ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"

namespace coralith {

struct BlockLayout {
    struct Node {  // one per block that is not a filler, in block order
        Rect frame;
        std::string label;
        BlockDiagram::Shape shape = BlockDiagram::Shape::rectangle;  // never `space`
        int colorIndex = 0;                                          // the block's grid row
        bool operator==(const Node&) const = default;
    };

    struct Edge {      // one per edge whose two ends are placed, in edge order
        Route points;  // 2 to 6 points from the `from` block to the `to` block
        std::optional<std::string> label;
        std::optional<Point> labelCenter;  // beside its own route; absent: `blockLabelCenter`
        bool operator==(const Edge&) const = default;
    };

    Size size;  // 120 … 3800 by 80 … 3800; frames are never moved by the clamp
    std::vector<Node> nodes;
    std::vector<Edge> edges;
    bool operator==(const BlockLayout&) const = default;
};

// Where a block's label is centred: the frame's centre, lowered by half the top cap in a
// cylinder.
inline Point blockLabelCenter(const BlockLayout::Node& node) {
    const Point center = node.frame.center();
    if (node.shape == BlockDiagram::Shape::cylinder)
        return {center.x, center.y + cylinderCap(node.frame) / 2};
    return center;
}

// Where an edge's label is centred: where the layout put it, else half way along the route.
Point blockEdgeLabelCenter(const BlockLayout::Edge& edge);

}  // namespace coralith
