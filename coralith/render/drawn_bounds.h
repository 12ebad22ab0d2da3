// Where a drawing actually puts ink: the drawing is run once into a paint device that keeps
// only the bounding box of every shape, line, text run and image painted (strokes by half
// their pen width, clipping respected). Layout sizes describe where a kind means to draw;
// this is what the canvas must hold so that no title, label or node is cut at its edge.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QRectF>

#include "coralith/layout/geometry.h"
#include "coralith/render/render_plan.h"

class QPainter;

namespace coralith::DiagramRenderer {

// The box, in the drawing's own points, around everything `draw` paints; nothing when it
// paints nothing visible (no stroke, no fill, no text) or only at non-finite places.
std::optional<Rect> drawnBounds(const DrawFunction& draw);

// Shaping is most of a label's cost, and only the boxes of its runs count towards bounds:
// whether `painter` is the one gathering bounds; the run boxes (in the painter's
// coordinates at the call) of the text that `drawText` draws with it, which it draws as
// usual; and those runs added again as if the same text were drawn under the painter's
// present pen, transform and clip. On any other painter `addTextRuns` does nothing.
bool gathersBounds(const QPainter& painter);
std::vector<QRectF> capturedTextRuns(QPainter& painter, const std::function<void()>& drawText);
void addTextRuns(QPainter& painter, const std::vector<QRectF>& runs);

}  // namespace coralith::DiagramRenderer
