// Links from a node to itself in the flowchart layout: each is drawn as a loop out of the node's
// side across the flow (its right side in an upright flow, its bottom in a level one) and back,
// with its label beside the loop's far run. The layered pipeline keeps room for a node's loops
// beside it in its layer, as for a neighbour, so nothing else stands there.
#pragma once

#include <optional>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/model/flowchart.h"

namespace coralith::DiagramLayoutEngine {

// The loops of one node, in edge order: each one's label size, absent for a loop without a
// label.
using LoopLabels = std::vector<std::optional<Size>>;

// The size of the room the loops need past the node's side, beyond the `nodeGap` the layer
// keeps between neighbours anyway: across the flow (width in an upright flow), and along it
// (centred on the node).
Size selfLoopRoom(const LoopLabels& labels, bool horizontal, double nodeGap);

struct SelfLoop {
    Route route;                      // from the node's outline and back to it
    std::optional<Point> labelPoint;  // the centre of the label, beside the far run
};

// The loops of the node drawn with the outline `shape` in `frame`, the first one innermost; a
// later loop stands out past the label of the one before and meets the node further apart.
std::vector<SelfLoop> selfLoops(const Rect& frame, Flowchart::NodeShape shape,
                                const LoopLabels& labels, bool horizontal);

}  // namespace coralith::DiagramLayoutEngine
