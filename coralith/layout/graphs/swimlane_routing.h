// Edge routes of the swimlane layout that keep clear of the boxes: a test for a route that
// runs through or along a box, and a search for a route around the boxes when the plain one
// does. Boxes stand in columns; the gaps between columns and the runs between node rows
// hold none, so a way around always exists through them.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "coralith/layout/geometry.h"

namespace coralith::DiagramLayoutEngine::swimlane {

// The placed boxes and the free space around them.
struct RouteGrid {
    std::vector<double> columnStart;
    std::vector<double> columnWidth;
    std::vector<std::vector<Rect>> framesByColumn;  // every placed frame, by its column
    std::vector<Rect> bands;                        // the lanes' bands
    std::vector<double> runYs;  // free horizontal lines: the return run below each lane
    double columnGap = 0;
    Size size;  // the drawing surface
};

// Whether the axis-aligned segment a–b runs through `frame` or along its outline, over more
// than a point of its length. Leaving or reaching the outline, as a route does at its ends,
// does not count.
bool meets(Point a, Point b, const Rect& frame);

// Whether the axis-aligned segment a–b reaches `frame` at all, its outline included.
bool touches(Point a, Point b, const Rect& frame);

// How many boxes some segment of `route` meets: the route's own ends `source` and `target`
// as meets() tells, every other box when the route so much as touches it.
std::size_t boxesMet(const Route& route, const RouteGrid& grid, const Rect& source,
                     const Rect& target);

// A route that meets no box: a forward one from the right side of `source` to the left side
// of `target` (each at its middle), a return one from the bottom centre of `source` to the
// bottom centre of `target`. It keeps a few points clear of other boxes and stays on the
// surface, using the column gaps and the runs between node rows. Nothing when the search
// finds none or the columns it would pass hold too many boxes to search.
std::optional<Route> routeAround(const Rect& source, std::size_t sourceColumn, const Rect& target,
                                 std::size_t targetColumn, bool forward, const RouteGrid& grid);

}  // namespace coralith::DiagramLayoutEngine::swimlane
