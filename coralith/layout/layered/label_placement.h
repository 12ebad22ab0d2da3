// Edge labels: each labelled edge gets the centre of its label box, chosen by scoring
// candidate positions along the straight runs of its own route. Labels are placed in edge
// order and each placed label is an obstacle for the later ones. A label stays beside its
// own route, nearer to it than to any other: where its best place is taken, it moves along
// its route, and where the whole route is taken, earlier labels it would cover move along
// theirs to make room.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/label_plate.h"
#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::DiagramLayoutEngine {

// Arrowhead length: the part of a route's end kept free of its label.
inline constexpr double arrowheadLength = 11.5;

// Where the back of an arrowhead at `tip` lies on the run from `from`: an arrowhead's length
// (or `headLength`) back along it, or at `from` where the run is shorter.
inline Point arrowheadBack(Point tip, Point from, double headLength = arrowheadLength) {
    const double length = std::hypot(from.x - tip.x, from.y - tip.y);
    const double t = length > 0 ? std::min(1.0, headLength / length) : 0;
    return {tip.x + (from.x - tip.x) * t, tip.y + (from.y - tip.y) * t};
}

// What a label does about routes other than its own passing under it.
enum class OtherRoutes {
    mayPass,  // only the scoring weighs them
    // A label the scoring puts over another route moves to the nearest free place beside its
    // own that no other route passes under, where there is one, else to where the fewest do.
    keptOff,
    // As keptOff, taking only places nearer to its own route than to any other, so that a
    // label never seems to name another line.
    keptOffNearestOwn,
};

// A straight side of an outline drawn about a group of nodes (a box's side).
struct OutlineSide {
    Point a, b;
};

// One optional label centre per route. `labelSizes[i]` absent: route i has no label.
// `headInsets[i]` (`tailInsets[i]`) is the length left free at the end (start) of route i;
// a missing entry counts as 0. `mayReachPastTopLeft`: the caller grows its surface to hold
// every label, so a label may stand beyond the top and left edges as well.
// `notClear`, when given, is set to the routes, in order, whose labels were left where another
// route or the free length at one of their own ends passes under their plates; every label
// whose text meets one of those is among them. `outlines`: sides a plate should keep off, each
// costing a little less than another route under it, and no more than one across the plate.
std::vector<std::optional<Point>> placeRunLabels(
    const std::vector<Route>& routes, const std::vector<std::optional<Size>>& labelSizes,
    const std::vector<Rect>& nodeFrames, const std::vector<double>& headInsets,
    const std::vector<double>& tailInsets, OtherRoutes otherRoutes = OtherRoutes::mayPass,
    bool mayReachPastTopLeft = false, std::vector<std::size_t>* notClear = nullptr,
    const std::vector<OutlineSide>& outlines = {});

// The flowchart entry: measures each non-empty label at the edge-label font size and fills
// `labelPoint`; arrowheads at either end keep the label off their length. The titles of
// `boxes` keep labels off them as nodes do, their outlines nearly as other routes do, and so do the
// labels of edges that hold a `labelPoint` already, which keep it. `otherRoutes` as for
// placeRunLabels; `notClear` too, and it holds the edges whose labels were kept where they were as
// well, unlooked at. A label may stand past the top and left sides: the flowchart layouts grow
// their drawing to hold every label. `labelSizes`, where given, holds each edge's label measured
// already.
std::vector<FlowchartLayout::PlacedEdge> placeEdgeLabels(
    std::vector<FlowchartLayout::PlacedEdge> edges, const std::vector<Rect>& nodeFrames,
    const TextMeasurer& measure, const std::vector<FlowchartLayout::Container>& boxes = {},
    OtherRoutes otherRoutes = OtherRoutes::mayPass, std::vector<std::size_t>* notClear = nullptr,
    const std::vector<std::optional<Size>>* labelSizes = nullptr);

// Where a box's title is drawn: centred at the top of the box, measured at the node font size.
Rect containerTitleFrame(const FlowchartLayout::Container& box, const TextMeasurer& measure);

}  // namespace coralith::DiagramLayoutEngine
