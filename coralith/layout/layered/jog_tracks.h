// The steps across the flow that routes take in the free space between two layers, each on
// a track of its own where steps overlap, so that no two edges run on one line there and
// none runs along the faces of the nodes above or below.
#pragma once

#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

// Moves along the flow the steps of `routes` that lie in one of `freeSpans` (sorted, apart)
// and run between points on either side of it. Steps whose stretches across the flow overlap
// (or touch) get tracks of their own, spread evenly over the span, in the order that makes
// the runs into and out of them cross the fewest other steps. A step that overlaps no other
// stays where it is, unless it lies closer than `jogInset` to the span's edges.
// `withLanes`: a run along the span whose runs before and after it both come from one edge
// of the span (a lane, out into the span and back) takes a track among the steps too.
void spreadJogsOverTracks(std::vector<Route>& routes, bool horizontal,
                          const std::vector<FlowSpan>& freeSpans, bool withLanes = false);

}  // namespace coralith::DiagramLayoutEngine
