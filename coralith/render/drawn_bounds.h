// Where a drawing actually puts ink: the drawing is run once into a paint device that keeps
// only the bounding box of every shape, line, text run and image painted (strokes by half
// their pen width, clipping respected). Layout sizes describe where a kind means to draw;
// the picture's canvas also holds what this finds, so that no text is cut at its edge.
#pragma once

#include <optional>

class QPainter;

#include "coralith/layout/geometry.h"
#include "coralith/render/render_plan.h"

namespace coralith::DiagramRenderer {

// The box, in the drawing's own points, around everything `draw` paints; nothing when it
// paints nothing visible (no stroke, no fill, no text) or only at non-finite places.
std::optional<Rect> drawnBounds(const DrawFunction& draw);

// True while `painter` paints for `drawnBounds`: a text line may then stand as the box it
// was measured to take, unshaped, since only where it reaches counts.
bool findsBounds(const QPainter& painter);

}  // namespace coralith::DiagramRenderer
