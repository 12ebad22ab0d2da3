// The state layout: every scope (the diagram and the inside of each composite state) is
// laid out by itself with the layered router, innermost first; a composite is sized around
// its inner drawing (a 22-point title band, then 14 on every side), placed like any state
// in its parent scope, and its inside moved into its frame. The result is one flat
// StateLayout (box_layouts.h). Scopes nested to any depth are laid out without recursion.
#pragma once

#include <vector>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/text_measurer.h"

namespace coralith {

// One scope laid out, in that scope's own coordinates.
struct StateScopeResult {
    std::vector<StateLayout::Node> nodes;
    std::vector<StateLayout::Container> containers;
    std::vector<StateLayout::Edge> edges;
    Size size;  // the router's surface for the scope
    bool operator==(const StateScopeResult&) const = default;
};

namespace DiagramLayoutEngine {

// Lays out `scope` and every composite inside it; its own composites get containers of
// depth `depth`, theirs `depth` + 1 and so on. Gaps: the spacing's, or 54, 26 and 6 times
// its scale; states measured at 12 points, transition labels at 10.5.
StateScopeResult layoutStateScope(const StateDiagram& scope, int depth, const TextMeasurer& measure,
                                  const DiagramSpacing& spacing);

}  // namespace DiagramLayoutEngine

}  // namespace coralith
