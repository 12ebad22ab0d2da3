// Where the swimlane layout sets its edge labels: each on its plate (the text with the
// margin it is drawn with) beside its own route, clear of the boxes, the lanes' titles, the
// arrowheads and the plates set before it, and inside the surface.
#pragma once

#include "coralith/layout/graphs/swimlane_layout.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::DiagramLayoutEngine::swimlane {

// Moves, in edge order, each label centre of `layout` whose plate covers something: to the
// middle of the longest segment of its route where the plate sits clear (on the line or
// just beside it); failing that, to the clear spot along the route nearest the centre it
// had; failing that too, to the spot along the route whose plate covers the least, where
// covering a box, a title, an arrowhead or the surface's edge counts far more than covering
// another plate. Routes and everything else stay as they are.
void clearLabels(SwimlaneLayout& layout, const TextMeasurer& measure);

}  // namespace coralith::DiagramLayoutEngine::swimlane
