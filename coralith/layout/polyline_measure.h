// Two measurements on straight-segment geometry that the per-kind layouts, the geometric
// scene and the layout linter share: where a polyline is at a fraction of its length, and
// how much of a segment runs through a rectangle.
#pragma once

#include "coralith/layout/geometry.h"

namespace coralith {

// The point at `fraction` (clamped to 0 … 1; not a number counts as 0) of the polyline's
// total length, walking the segments in order and interpolating inside the segment where
// the distance runs out. No points give (0, 0); one point, or a polyline of length 0, gives
// the first point.
Point polylinePoint(const Route& points, double fraction);

// The length (0 or more) of the part of the segment from `a` to `b` that lies inside
// `rect`, by Liang–Barsky clipping of the parameter range 0 … 1 against the four edges.
// A segment of length 0 gives 0.
double segmentInsideLength(Point a, Point b, const Rect& rect);

}  // namespace coralith
