#include "coralith/layout/graphs/swimlane_routing.h"

#include <algorithm>

#include "coralith/layout/graphs/architecture_routing.h"
#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine::swimlane {

namespace {

constexpr double kClearance = 7;     // how far a detour keeps from other boxes
constexpr double kSurfaceInset = 4;  // how far a detour keeps from the surface's edges
constexpr double kLaneTitle = 19;    // the strip at a band's left edge that holds its title
constexpr double kWall = 100;        // the thickness of the walls that close the search
constexpr std::size_t kMostBoxesSearched = 150;

// The columns whose span overlaps [left, right].
std::pair<std::size_t, std::size_t> columnsBetween(const RouteGrid& grid, double left,
                                                   double right) {
    const auto& starts = grid.columnStart;
    const auto after = [&](double x) {
        return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), x) -
                                        starts.begin());
    };
    // The last column starting at or before `left`, unless it ends before `left`.
    std::size_t first = after(left);
    first = first == 0 ? 0 : first - 1;
    if (first < starts.size() && starts[first] + grid.columnWidth[first] < left)
        ++first;
    return {first, after(right)};  // [first, end)
}

}  // namespace

bool meets(Point a, Point b, const Rect& frame) {
    constexpr double kGrow = 0.5;
    constexpr double kShortest = 1;
    const Rect grown = frame.outset(kGrow, kGrow);
    const double left = std::max(std::min(a.x, b.x), grown.minX());
    const double right = std::min(std::max(a.x, b.x), grown.maxX());
    const double top = std::max(std::min(a.y, b.y), grown.minY());
    const double bottom = std::min(std::max(a.y, b.y), grown.maxY());
    return left <= right && top <= bottom && std::max(right - left, bottom - top) > kShortest;
}

bool touches(Point a, Point b, const Rect& frame) {
    const Rect grown = frame.outset(0.5, 0.5);
    return std::max(a.x, b.x) >= grown.minX() && std::min(a.x, b.x) <= grown.maxX() &&
           std::max(a.y, b.y) >= grown.minY() && std::min(a.y, b.y) <= grown.maxY();
}

std::size_t boxesMet(const Route& route, const RouteGrid& grid, const Rect& source,
                     const Rect& target) {
    if (route.empty())
        return 0;
    double left = route.front().x;
    double right = left;
    for (const Point& p : route) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    const auto [first, end] = columnsBetween(grid, left - 1, right + 1);
    std::size_t met = 0;
    for (std::size_t c = first; c < end; ++c)
        for (const Rect& frame : grid.framesByColumn[c]) {
            const bool end = frame == source || frame == target;
            for (std::size_t k = 0; k + 1 < route.size(); ++k)
                if (end ? meets(route[k], route[k + 1], frame)
                        : touches(route[k], route[k + 1], frame)) {
                    ++met;
                    break;
                }
        }
    return met;
}

std::optional<Route> routeAround(const Rect& source, std::size_t sourceColumn, const Rect& target,
                                 std::size_t targetColumn, bool forward, const RouteGrid& grid) {
    const std::size_t columns = grid.columnStart.size();
    if (columns == 0)
        return std::nullopt;
    // The search keeps to the columns of the two ends and one more on either side, walled
    // off in the gaps beyond them (or at the surface's edges).
    const std::size_t low =
        std::min(sourceColumn, targetColumn) > 0 ? std::min(sourceColumn, targetColumn) - 1 : 0;
    const std::size_t high = std::min(columns - 1, std::max(sourceColumn, targetColumn) + 1);
    const double halfGap = grid.columnGap / 2;
    const double leftLimit = low == 0 ? kSurfaceInset : grid.columnStart[low] - halfGap;
    const double rightLimit = high + 1 == columns
                                  ? grid.size.width - kSurfaceInset
                                  : grid.columnStart[high] + grid.columnWidth[high] + halfGap;
    const double height = grid.size.height;
    const double width = grid.size.width;

    std::vector<Rect> obstacles;
    std::size_t boxes = 0;
    for (std::size_t c = low; c <= high; ++c) {
        boxes += grid.framesByColumn[c].size();
        for (const Rect& frame : grid.framesByColumn[c])
            obstacles.push_back(frame.outset(kClearance, kClearance));
    }
    if (boxes > kMostBoxesSearched)
        return std::nullopt;
    obstacles.push_back({leftLimit - kWall, -kWall, kWall, height + 2 * kWall});
    obstacles.push_back({rightLimit, -kWall, kWall, height + 2 * kWall});
    obstacles.push_back({-kWall, -kWall, width + 2 * kWall, kWall + kSurfaceInset});
    obstacles.push_back({-kWall, height - kSurfaceInset, width + 2 * kWall, kWall + kSurfaceInset});
    if (low == 0)
        for (const Rect& band : grid.bands)
            obstacles.push_back({band.minX(), band.minY(), kLaneTitle, band.height});

    std::vector<double> guideXs;  // the middles of the column gaps inside the walls
    for (std::size_t c = low + 1; c <= high; ++c)
        guideXs.push_back(grid.columnStart[c] - halfGap);

    const Point startPort =
        forward ? Point{source.maxX(), source.midY()} : Point{source.midX(), source.maxY()};
    const Point endPort =
        forward ? Point{target.minX(), target.midY()} : Point{target.midX(), target.maxY()};
    const Point startStub = forward ? Point{startPort.x + kClearance, startPort.y}
                                    : Point{startPort.x, startPort.y + kClearance};
    const Point endStub = forward ? Point{endPort.x - kClearance, endPort.y}
                                  : Point{endPort.x, endPort.y + kClearance};

    architecture::GridRouter router(std::move(obstacles), guideXs, grid.runYs);
    const auto path = router.route(startStub, endStub);
    if (!path)
        return std::nullopt;
    Route points{startPort};
    points.insert(points.end(), path->begin(), path->end());
    points.push_back(endPort);
    return simplifyCollinear(points);
}

}  // namespace coralith::DiagramLayoutEngine::swimlane
