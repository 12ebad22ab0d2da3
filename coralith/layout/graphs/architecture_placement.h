// Where the edges' sides put the services: an edge written "a:R --> L:b" says b stands to
// the right of a, "a:B --> T:b" that it stands below. When these sides place every service
// and every group's members fill a block of cells no other service or group enters, the
// services take those cells, so each such edge is drawn as a straight line between
// neighbours instead of a detour around a grid that ignored it.
#pragma once

#include <optional>
#include <vector>

#include "coralith/model/architecture_diagram.h"

namespace coralith::DiagramLayoutEngine::architecture {

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// One cell per service, in service order, columns and rows counted from 0; nothing when
// some service has no edge with both sides given, a group is empty or the groups' blocks
// would overlap (the flow of group grids is used then). A group's block holds its own
// services and those of the groups inside it, and may lie inside the block of a group that
// holds it. `groupOf[s]` is the index of service s's group, or -1 when it has none;
// `parentOf[g]` that of the group holding group g, or -1 (no cycles).
std::optional<std::vector<Cell>> cellsFromSides(const ArchitectureDiagram& diagram,
                                                const std::vector<int>& groupOf,
                                                const std::vector<int>& parentOf);

}  // namespace coralith::DiagramLayoutEngine::architecture
