// The treemap layout: the tree divided over a fixed 540 × 340 area (568 × 368 with margins)
// in proportion to the values, each section's children nested inside it below a heading
// band, by squarified rows. No text is measured: labels are placed by the drawing side.
// Works without recursion, so trees of any depth lay out on a small stack.
#pragma once

#include <cstddef>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/hierarchy_records.h"

namespace coralith::DiagramLayoutEngine {

// One laid-out node of `squarify`: its position in the input list and its rectangle.
struct SquarifiedNode {
    std::size_t index = 0;
    Rect frame;
    bool operator==(const SquarifiedNode&) const = default;
};

// Squarified rows of `nodes` in `area`, largest value first (equal values keep their order),
// each node's area proportional to its value. Values are read as the parser bounds them
// (held to ±10^12, not a number as 0). When they do not add up to a positive total, or
// the area is empty, every node gets the zero rectangle, in input order.
std::vector<SquarifiedNode> squarify(const std::vector<TreemapNode>& nodes, Rect area);

}  // namespace coralith::DiagramLayoutEngine
