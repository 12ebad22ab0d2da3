// Architecture routes found one by one can take the same stretch of line, most often beside
// a service where several edges come in along the line their stubs share. This pass finds
// each route that shares a stretch with a route joining other services, or runs close beside
// one, and searches it again, kept off the lines the other routes take.
#pragma once

#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/graphs/architecture_routing.h"

namespace coralith::DiagramLayoutEngine::architecture {

// One drawn edge: the services it joins (any values that tell services apart) and where it
// leaves and enters them, at its ports and at the ends of the stubs in front of them.
struct RouteEnds {
    const void* from = nullptr;
    const void* to = nullptr;
    Point fromPort, fromStub, toPort, toStub;
};

// Each route that lies on one line with a route joining other services (less than a point
// apart, for more than a point), or close beside one (less than 4 apart, for more than 4),
// is searched again from stub to stub by `router`. The new route may cross the other routes
// but runs along none of their lines within 4 points (where no such route exists, within 2,
// then on none of their very lines), and it may follow lines 8 and 16 points either side of
// its own runs and of those of the routes it met. It is kept when it shares fewer stretches
// than the old, or as many and runs close beside fewer. Routes between the same two
// services may share, and so may the pieces of routes that leave one port (a junction's
// middle). A route searched again costs at most twice the old one and 160; the searches
// made again stop once they have expanded as many states as `router` had before them, or
// 50,000 where that is fewer. `ends[r]` belongs to `routes[r]`; each route runs from port
// to port.
void keepRoutesApart(std::vector<Route>& routes, const std::vector<RouteEnds>& ends,
                     GridRouter& router);

}  // namespace coralith::DiagramLayoutEngine::architecture
