// Small geometric operations on orthogonal routes, shared by the flowchart router, the
// layered routing of box diagrams, the clean-up passes and label placement.
#pragma once

#include <vector>

#include "coralith/layout/geometry.h"

namespace coralith::DiagramLayoutEngine {

// An orthogonal polyline from the first to the last point that runs along the flow axis
// through the given points; every change of cross coordinate becomes a jog at the mid-point
// between two points, moved by `jogBias` and kept between them. Cross differences of 0.5 or
// less are ignored. The interior points are not copied.
Route routePolyline(const Route& points, bool horizontal, double jogBias);

// Where the ray from the rectangle's centre towards `toward` leaves the rectangle; the
// middle of its right side when `toward` is the centre.
Point rectBorderPoint(const Rect& rect, Point toward);

// Every proper crossing between segments of two different routes (touching at an end point,
// collinear overlaps and crossings within one route do not count).
std::vector<Point> routeCrossingPoints(const std::vector<Route>& routes);

// The same test as routeCrossingPoints for one segment pair: the crossing parameter along
// (p, p + r) when the segments cross properly.
bool segmentsCrossProperly(Point p, Point pEnd, Point q, Point qEnd, double* along = nullptr);

// Drops duplicate points and points in the middle of straight axis-parallel runs; the
// first and last points always stay.
Route simplifyCollinear(const Route& points);

}  // namespace coralith::DiagramLayoutEngine
