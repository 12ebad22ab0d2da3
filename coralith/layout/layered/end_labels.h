// Texts written beside the ends of routes, such as the multiplicities of a class relation:
// each lies beside its own end, next to the box the route meets there, off the line itself,
// and clear of the boxes, of the other texts and of the other routes. They are placed by the
// run-label placement, each on the stretch of its route nearest its end, before the routes'
// own labels, which then keep off them.
#pragma once

#include <optional>
#include <vector>

#include "coralith/layout/geometry.h"

namespace coralith::DiagramLayoutEngine {

// The texts at one route's ends: at its first point and at its last; absent where none.
struct EndLabels {
    std::optional<Size> atStart;
    std::optional<Size> atEnd;

    bool any() const { return atStart || atEnd; }
    // How much of an upright route its texts take, each with room round it.
    double reach() const;
};

// The centre of each text; absent where the route has no text at that end or fewer than two
// points.
struct EndLabelPlaces {
    std::optional<Point> atStart;
    std::optional<Point> atEnd;

    bool operator==(const EndLabelPlaces&) const = default;
};

// One entry of `labels` per route (missing ones hold nothing); `boxes` are what the routes
// join.
std::vector<EndLabelPlaces> placeEndLabels(const std::vector<Route>& routes,
                                           const std::vector<EndLabels>& labels,
                                           const std::vector<Rect>& boxes);

// The plates the placed texts take, for later labels to keep off.
std::vector<Rect> endLabelPlates(const std::vector<EndLabelPlaces>& places,
                                 const std::vector<EndLabels>& labels);

}  // namespace coralith::DiagramLayoutEngine
