// A cubic Bézier curve as quadratic path verbs, for connectors drawn as S-curves.
#pragma once

#include <array>

#include "coralith/layout/geometry.h"
#include "coralith/scene/render_scene.h"

namespace coralith::scene_curves {

// Four `quad` verbs over the parameter quarters of the cubic p0, c1, c2, to; each control
// point is where the curve's tangents at the quarter's two ends meet, or the quarter's
// midpoint where those tangents are parallel. No `move`: the caller starts the path at p0.
std::array<RenderScene::PathVerb, 4> cubicQuads(Point p0, Point c1, Point c2, Point to);

}  // namespace coralith::scene_curves
