// The routing stage of the flat flowchart pipeline: every chart edge becomes an orthogonal
// polyline from a port on a face of its source, through the centres of its dummy nodes, to
// a port on a face of its target, followed by the clean-up passes.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/model/flowchart.h"

namespace coralith::DiagramLayoutEngine {

struct RoutedEdges {
    std::vector<FlowchartLayout::PlacedEdge> edges;  // one per chart edge, labelPoint absent
    double crossLimit = 0;  // the greatest cross-axis coordinate of frames and routes
};

// `chains[e]`: the ids from edge e's source through its dummy nodes to its target (a
// missing or short chain gets a straight fallback between the end frames). `freeSpans`:
// the stretches of the flow axis between layers, where the sideways steps of the routes
// run so that they cross no node (none given: steps sit between their two route points).
RoutedEdges routeChains(const Flowchart& chart, const std::vector<std::vector<std::string>>& chains,
                        const FrameMap& frames, bool horizontal, double crossExtent,
                        const std::set<std::size_t>& backEdges,
                        const std::vector<FlowSpan>& freeSpans = {});

}  // namespace coralith::DiagramLayoutEngine
