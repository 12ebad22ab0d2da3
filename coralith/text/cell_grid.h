// The boxes of a laid-out flowchart placed on character cells with room for lines between
// them. The layout decides the arrangement: along each axis the boxes' sides keep the order
// they have in points, so layers, the order within a layer and what each frame holds stay as
// laid out. The distances do not: every node keeps its size in cells, every two boxes apart
// along an axis get `gap` free cells between them, every frame `gap` − 1 free cells around what it
// holds (at least one, and a row for its title), and the drawing a margin of `gap` cells, so lines
// have lanes of their own wherever they run.
#pragma once

#include <string>
#include <vector>

#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/text/cell_route.h"

namespace coralith::ASCIIRenderer {

struct GridBox {
    std::string id;  // the node's id, or the subgraph's for a frame
    CellBox box;
    bool frame = false;
    std::string title;  // a frame's title as laid out; empty for nodes
};

struct CellGrid {
    std::vector<GridBox> boxes;  // frames first (outer before inner), then nodes, in layout order
    int cols = 0;
    int rows = 0;
};

CellGrid placeOnCells(const FlowchartLayout& layout, int gap);

}  // namespace coralith::ASCIIRenderer
