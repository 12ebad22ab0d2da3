// The part of an edge inside a subgraph box: from a node in the box to the point where the
// edge's route crosses the box's border, round the other nodes and nested boxes in its way
// and beside, never along, the lines already drawn there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/layered/least_first_queue.h"

namespace coralith::DiagramLayoutEngine {

// A straight piece of a line already drawn, from `from` to `to`, level or upright, and the
// line it belongs to.
struct DrawnRun {
    Point from;
    Point to;
    std::size_t line = 0;
};

// The shortest straight run a route takes out of its node before its first corner: an
// arrowhead's length and a little more, so a head there points along the line.
inline constexpr double minimumEndRun = 14;

// A state of the route search waiting its turn: the cost so far plus a bound on the cost
// left, the cost so far, and the state (grid cell times four plus heading).
struct RouteSearchEntry {
    double estimate;
    double cost;
    std::uint32_t state;
    // Lower estimates first; of equal estimates the one further along; of those the lesser
    // state, so that no two entries tie. Estimates seldom tie, so the rest is looked at only
    // when they do.
    bool before(const RouteSearchEntry& other) const {
        if (estimate != other.estimate)
            return estimate < other.estimate;
        return cost > other.cost || (cost == other.cost && state < other.state);
    }
};

// What the search knows of one state: its cheapest cost so far and the state it came from.
struct RouteSearchState {
    double cost;
    std::uint32_t previous;
};

// The lists the simple shapes tried before the search fill anew for each way.
struct RouteShapeLists;

// Tables the route searches of one layout share, so that a search neither allocates nor
// clears them: the states, the queue, and the grid's cells (what is shut in each). Each cell
// has four states (one per heading) at four times its number, which count only once the
// search under way has stamped the cell, so a large grid costs only the part searched. The
// lists of the simple shapes are kept with them, to be filled again by the next way.
struct RouteSearchTables {
    RouteSearchTables();
    ~RouteSearchTables();
    RouteSearchTables(const RouteSearchTables&) = delete;
    RouteSearchTables& operator=(const RouteSearchTables&) = delete;

    std::unique_ptr<RouteShapeLists> shapes;
    // What a way into a box keeps off and the frames round its end, filled anew for each way
    // by whoever finds it.
    std::vector<Rect> obstacles, around;
    std::vector<RouteSearchState> states;
    std::vector<std::uint32_t> stamps;
    LeastFirstQueue<RouteSearchEntry> open;
    std::vector<unsigned char> cells;
    std::vector<double> way;
    std::vector<unsigned char> taken;
    std::uint32_t search = 0;
};

// An orthogonal route from the border of `node` (left through the middle of a side) to
// `border`, a point on a side of `box`, that meets that side square and stays inside the box
// until then. `obstacles` are the frames in the box the route must not run through (not
// `node` itself, nor the boxes that hold it); `drawn` are the runs of lines already in the box,
// which the route may cross but keeps a run's gap apart from (half of one where no way keeps
// the whole, as beside the ends of lines crowded onto one side). The route leaves the node with a
// straight run of at least `minimumEndRun` where it has room. Without a free way the route is
// a plain square corner. `tables` serve the searches this takes. `around` are the frames
// holding `node` inside `box`, whose borders the route crosses; like the node's, it never runs
// along their outlines.
Route innerRoute(const Rect& node, Point border, const Rect& box,
                 const std::vector<Rect>& obstacles, const std::vector<DrawnRun>& drawn,
                 std::size_t line, RouteSearchTables& tables, const std::vector<Rect>& around = {});

}  // namespace coralith::DiagramLayoutEngine
