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

// `laid`: a flowchart with its labels placed, boxes and all; `notClear`: the edges whose labels
// the placement left where it could not keep them clear (every label lying on another line is
// among them). For each label that lies on another line beside a run of its own line along the
// flow, the drawing is cut along the flow between that run and the nearest line or node in the
// way on one side, where the fewest nodes stand across the cut, and all past the cut moves on
// by the room the label misses: a node across the cut moves whole with its ends, unless its
// ends lie on both sides, when it grows, as a box across the cut does; stretches across the
// flow over the cut grow. The label is placed again, and the opening kept only where fewer
// labels are left on other lines. Nothing is done where every label is clear.
void openRoomAcrossForLabels(FlowchartLayout& laid, bool horizontal, const TextMeasurer& measure,
                             const std::vector<std::size_t>& notClear);

}  // namespace coralith::DiagramLayoutEngine
