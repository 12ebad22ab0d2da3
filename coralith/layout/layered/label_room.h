// Room for edge labels that found no place of their own: where a label lies on another line or
// on an arrowhead, and a longer stretch of its own line somewhere in its gap would give it a
// place clear of them (just before the next layer, or just past where a line beside its own
// steps away), the gap opens there along the flow and the label is placed again.
#pragma once

#include <cstddef>
#include <vector>

#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::DiagramLayoutEngine {

// Line left beside a label's plate at each end of its run, so the line reads on both sides.
inline constexpr double labelStubRoom = 14;

// The edges among `among` whose placed label lies on another edge's line or on an arrowhead,
// its own included: its text, less a point at each side, meets one of those lines or the last
// stretch of a line an arrowhead covers. The routes are lent and given back.
std::vector<std::size_t> labelsOnOtherLines(std::vector<FlowchartLayout::PlacedEdge>& edges,
                                            const TextMeasurer& measure,
                                            const std::vector<std::size_t>& among);

// `laid`: a chart without boxes, its labels placed; `spans`: the free spans between its layers,
// in order; `notClear`: the edges whose labels the placement left where it could not keep them
// clear (every label lying on another line is among them). Where labels lie on other lines and a
// longer stretch of their own lines in their gaps would clear them, everything from there on moves
// along the flow by what the tallest of them takes, and they are placed again: as long as fewer lie
// on other lines each time, a few times at most. `leftOnOtherLines`, when given, is set to the
// edges, in order, whose labels still lie on other lines.
FlowchartLayout withRoomForLabels(FlowchartLayout laid, std::vector<FlowSpan> spans,
                                  bool horizontal, const TextMeasurer& measure,
                                  const std::vector<std::size_t>& notClear,
                                  std::vector<std::size_t>* leftOnOtherLines = nullptr);

}  // namespace coralith::DiagramLayoutEngine
