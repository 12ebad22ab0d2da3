// The flowchart layout: a layered pipeline (cycle breaking, layers, dummy nodes on long
// edges, crossing reduction, coordinates, frames, orthogonal routes, edge labels) run once
// for a flat chart and once per subgraph scope for a chart with subgraphs.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/layered/layered_graph.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/model/flowchart.h"

namespace coralith::DiagramLayoutEngine {

// Node labels and subgraph titles are measured at this size, edge labels at the other.
inline constexpr double nodeFontSize = 12.0;
inline constexpr double labelFontSize = 10.5;
// A subgraph's title is centred this far below the top of its box.
inline constexpr double containerTitleMiddle = 11;
// How far the outer ring of a double circle stands outside the inner one.
inline constexpr double doubleCircleGap = 4;
// The margin of the drawing's far sides when the spacing gives none, before scaling.
inline constexpr double defaultMargin = 12;

using SizeMap = std::unordered_map<std::string, Size>;
using FrameMap = std::unordered_map<std::string, Rect>;

// The entry: charts with subgraphs go through the cluster layout, others through the flat
// pipeline. Never fails; an empty chart is 24 × 24.
FlowchartLayout layout(const Flowchart& chart, const TextMeasurer& measure,
                       const DiagramSpacing& spacing);

// Half the width, by id, of the middle of a node's top side that edges keep clear of in a
// vertical flow: where a subgraph box's title sits.
using TitleRoom = std::unordered_map<std::string, double>;

// The flat pipeline; ignores `subgraphs`. `sizeOverrides` replaces the computed size of the
// ids it names. Without `placeLabels` the edges keep no label point (the cluster layout
// places the labels of all scopes together once the scopes are put in place). Edges meet the
// nodes `titleRoom` names beside the middle it keeps clear, where the side leaves room.
FlowchartLayout layoutFlat(const Flowchart& chart, const TextMeasurer& measure,
                           const DiagramSpacing& spacing, const SizeMap& sizeOverrides = {},
                           bool placeLabels = true, const TitleRoom& titleRoom = {});

// Inside out: every subgraph is laid out as its own scope and takes part in its parent's
// layout as one box; an edge is laid out in the lowest scope that holds both ends, between
// the members holding them, and then carried on inside the boxes to the nodes it names.
// Nesting of any depth is laid out without recursion.
FlowchartLayout layoutClustered(const Flowchart& chart, const TextMeasurer& measure,
                                const DiagramSpacing& spacing);

// Label size plus padding, by shape; widths at least 56 except for the state markers.
Size flowchartNodeSize(const Flowchart::Node& node, const TextMeasurer& measure);
// The same for every node by id (a node listed twice takes the size it was given last).
SizeMap flowchartNodeSizes(const std::vector<Flowchart::Node>& nodes, const TextMeasurer& measure);

struct PlacedFrames {
    std::vector<Rect> frames;  // one per node number
    double mainContentEnd = 24;
    double crossExtent = 0;
    // Between each layer and the next: from the far side of the layer's thickest frame to
    // the near side of the next layer's thickest frame, in layer order.
    std::vector<FlowSpan> freeSpans;
};

// Frames layer by layer along the flow axis, 12 points in from the top and left. The
// layers hold node numbers; `sizes` and `crossCenter` hold an entry per number.
PlacedFrames placeFlowchartFrames(const IndexLayering& layers, const std::vector<Size>& sizes,
                                  const std::vector<double>& crossCenter, bool horizontal,
                                  const std::vector<double>& layerGaps);

}  // namespace coralith::DiagramLayoutEngine
