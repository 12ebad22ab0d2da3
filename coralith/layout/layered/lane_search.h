// The search over lanes for a way inside a subgraph box, used where no simple shape is free.
#pragma once

#include <cstddef>
#include <vector>

#include "coralith/layout/layered/box_route_rules.h"

namespace coralith::DiagramLayoutEngine::box_routes {

// The shortest route with few corners over a grid of lanes from `start` (the centre of
// `node`) to `goal`, arriving heading `arrival`, leaving the node with a run of `endRun`
// before any corner and keeping `runGap` from the lines `drawn`, never along the outline of
// the node or of the frames `around` it; empty when there is none within `area`.
Route searchLanes(const Rect& node, Point start, Point goal, Heading arrival, const Rect& area,
                  const std::vector<Rect>& obstacles, const std::vector<Rect>& around,
                  const std::vector<DrawnRun>& drawn, std::size_t line, double endRun,
                  double runGap, RouteSearchTables& tables);

}  // namespace coralith::DiagramLayoutEngine::box_routes
