// The part of an edge inside a subgraph box: from a node in the box to the point where the
// edge's route crosses the box's border, round the other nodes and nested boxes in its way.
#pragma once

#include <vector>

#include "coralith/layout/geometry.h"

namespace coralith::DiagramLayoutEngine {

// An orthogonal route from the border of `node` (left through the middle of a side) to
// `border`, a point on a side of `box`, that meets that side square and stays inside the box
// until then. `obstacles` are the frames in the box the route must not run through (not
// `node` itself, nor the boxes that hold it). Without a free way the route is a plain
// square corner.
Route innerRoute(const Rect& node, Point border, const Rect& box,
                 const std::vector<Rect>& obstacles);

}  // namespace coralith::DiagramLayoutEngine
