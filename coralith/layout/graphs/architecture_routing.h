// The edge search of the architecture layout: a shortest orthogonal path over the lines
// through the obstacles' edges, costing length plus 14 per bend, found by A* on states of
// (grid node, direction of the last move). The obstacles are fixed for one layout, so
// their index and the search buffers serve every edge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::DiagramLayoutEngine::architecture {

// A binary min-heap of (priority, state) pairs. Ties are settled by the sift rules alone:
// a pair rises past a parent only when the parent's priority is strictly greater, and a
// sinking pair takes the left child when it is strictly smaller, then the right child
// when that is strictly smaller still.
class AStarHeap {
  public:
    void push(double f, std::int64_t key);
    std::optional<std::pair<double, std::int64_t>> popMin();
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

  private:
    std::vector<std::pair<double, std::int64_t>> items_;
};

// What a search made again keeps to besides the obstacles: further lines it may follow,
// upright (`xs`) and level (`ys`); moves from one grid node to the next it may not take
// (`avoid(from, to)` holds); the most a path it looks for may cost, and the most states it
// may expand before it gives up.
struct Detour {
    std::vector<double> xs;
    std::vector<double> ys;
    std::function<bool(Point, Point)> avoid;
    double maxCost = 0;
    std::size_t maxStates = 0;
};

class GridRouter {
  public:
    // `obstacles`: the rectangles no path may run through (their borders are free).
    // `guideXs` and `guideYs`: further vertical and horizontal lines a path may follow, such
    // as the middle of a free corridor.
    explicit GridRouter(std::vector<Rect> obstacles, const std::vector<double>& guideXs = {},
                        const std::vector<double>& guideYs = {});

    // The grid nodes of the cheapest path from `start` to `end`, both included; nothing
    // when no path exists.
    std::optional<Route> route(Point start, Point end);
    // The same search kept to `detour`.
    std::optional<Route> route(Point start, Point end, const Detour& detour);

    // Search states taken from the heap and expanded, over all searches so far.
    std::size_t statesExpanded() const { return expanded_; }

  private:
    // The search over the grid lines in `xs_` and `ys_`, which hold the start and the end.
    std::optional<Route> search(Point start, Point end, const Detour* detour);
    // A move from `from` to `to` along one axis runs through the inside of an obstacle.
    bool blocked(Point from, Point to) const;

    std::vector<Rect> obstacles_;
    std::vector<double> obstacleXs_;  // the obstacles' edges and the guides, sorted, distinct
    std::vector<double> obstacleYs_;
    // Buckets of obstacle indices on a uniform grid over the obstacles' extent.
    double bucketOriginX_ = 0, bucketOriginY_ = 0, bucketSize_ = 1;
    std::size_t bucketColumns_ = 0, bucketRows_ = 0;
    std::vector<std::vector<std::uint32_t>> buckets_;

    // Reused by every search: the grid lines of the search, with its start and end; and the
    // states' entries, which count only when their stamp is current.
    std::vector<double> xs_;
    std::vector<double> ys_;
    std::vector<double> cost_;
    std::vector<std::int64_t> predecessor_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t currentStamp_ = 0;
    AStarHeap heap_;
    std::size_t expanded_ = 0;
};

// The architecture layout that also reports how many search states its edges expanded.
ArchitectureLayout layoutCountingStates(const ArchitectureDiagram& diagram,
                                        const TextMeasurer& measure, const DiagramSpacing& spacing,
                                        std::size_t& statesExpanded);

}  // namespace coralith::DiagramLayoutEngine::architecture
