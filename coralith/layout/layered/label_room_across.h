// Room across the flow for edge labels that found no place of their own: where a label lies on
// another line because the lines beside its own run closer together than the label is wide, the
// drawing opens across the flow between its own line and the one in the way, and the label is
// placed again.
#pragma once

#include <cstddef>
#include <vector>

#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::DiagramLayoutEngine {

// `laid`: a flowchart with its labels placed, boxes and all; `onOtherLines`: the edges, in
// order, whose labels lie on other lines (labelsOnOtherLines finds them). For each of those
// labels beside a run of its own line along the flow, the drawing is cut along the flow
// between that run and the nearest line or node in the way, on one side or on both, where the
// fewest nodes grow and then the fewest stand across the cut, and all past the cut moves on by
// the room the label misses: a node across the cut moves whole with its ends, unless its ends
// lie on both sides, when it grows, as a box across the cut does where some of what it holds
// moves; stretches across the flow over the cut grow. The labels are placed again, and an
// opening is kept only where fewer labels are left on other lines, every label moved standing
// by its own line. Nothing is done where no label lies on another line.
void openRoomAcrossForLabels(FlowchartLayout& laid, bool horizontal, const TextMeasurer& measure,
                             std::vector<std::size_t> onOtherLines);

}  // namespace coralith::DiagramLayoutEngine
