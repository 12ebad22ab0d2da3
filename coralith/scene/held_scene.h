// The display list's own hold on what it shows: every text (measured in the weight it is
// drawn in, turned with it, its plate included) and every shape and line lies on the
// scene's surface, so its SVG's view box cuts nothing. The kinds' layouts already place
// everything on their surfaces; this catches whatever a kind still sets past them.
#pragma once

#include "coralith/layout/geometry.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"

namespace coralith {

// The box a text's letters take, turned with the text, and its plate when it has one.
Rect textFrame(const RenderScene::Text& text, const TextMeasurer& measure);

// `scene` unchanged while everything it draws lies on its surface (within half a point, a
// hairline's reach). Otherwise what reaches past a side moves the elements in or grows the
// surface until it lies 14 points inside, as a layout's surface fit does, on every side and
// however far it reaches, as the picture front end follows a drawing's ink.
RenderScene heldScene(RenderScene scene, const TextMeasurer& measure);

}  // namespace coralith
