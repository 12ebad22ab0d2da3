#include "coralith/layout/graphs/swimlane_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "coralith/layout/graphs/swimlane_labels.h"
#include "coralith/layout/graphs/swimlane_routing.h"
#include "coralith/layout/layered/layering.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kFontSize = 12;
constexpr double kNodeHeight = 32;
constexpr double kMinColumn = 64;
constexpr double kFirstColumn = 44;
constexpr double kColumnGap = 46;
constexpr double kBandLeft = 14;
constexpr double kFirstBand = 14;
constexpr double kBandGap = 4;
constexpr double kBandInset = 16;
constexpr double kRowStep = 46;
constexpr double kOuterMargin = 14;
constexpr double kReturnDrop = 14;
constexpr double kBendThreshold = 0.5;
constexpr double kLabelLift = 9;

Route bentRoute(const Rect& s, const Rect& t, double x) {
    return {{s.maxX(), s.midY()}, {x, s.midY()}, {x, t.midY()}, {t.minX(), t.midY()}};
}

// The middle of the longest segment of a detour, leaving out its first and last segments
// when it has others.
Point detourLabelCenter(const Route& route) {
    const std::size_t segments = route.size() - 1;
    const std::size_t first = segments > 2 ? 1 : 0;
    const std::size_t end = segments > 2 ? segments - 1 : segments;
    std::size_t longest = first;
    double length = -1;
    for (std::size_t k = first; k < end; ++k) {
        const double here =
            std::abs(route[k + 1].x - route[k].x) + std::abs(route[k + 1].y - route[k].y);
        if (here > length) {
            length = here;
            longest = k;
        }
    }
    return {(route[longest].x + route[longest + 1].x) / 2,
            (route[longest].y + route[longest + 1].y) / 2};
}

}  // namespace

namespace {

constexpr double kEdgeFontSize = 10.5;
constexpr double kLaneFontSize = 10;  // semibold, turned upright
constexpr double kLaneLabelInset = 12;
constexpr double kPlatePadding = 3;

// The surface holds every edge label on its plate (a return edge's runs along the drop
// below its boxes) and every lane name; what reaches past it moves the content or grows it.
void holdLabels(SwimlaneLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& edge : result.edges) {
        if (edge.label && edge.labelCenter) {
            const Size text = measure(*edge.label, kEdgeFontSize);
            placed.addCentred(*edge.labelCenter,
                              {text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding});
        }
    }
    for (const auto& lane : result.lanes) {
        const Size text = measure.semibold(lane.label, kLaneFontSize);
        placed.addCentred({lane.band.minX() + kLaneLabelInset, lane.band.midY()},
                          {text.height, text.width});
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kOuterMargin);
    result.size = fit.size;
    if (!fit.moves())
        return;
    for (auto& lane : result.lanes)
        lane.band = lane.band.offsetBy(fit.dx, fit.dy);
    for (auto& node : result.nodes)
        node.frame = node.frame.offsetBy(fit.dx, fit.dy);
    for (auto& edge : result.edges) {
        offsetRoute(edge.points, fit.dx, fit.dy);
        if (edge.labelCenter)
            edge.labelCenter = offsetPoint(*edge.labelCenter, fit.dx, fit.dy);
    }
}

}  // namespace

SwimlaneLayout layout(const SwimlaneDiagram& diagram, const TextMeasurer& measure) {
    SwimlaneLayout result;
    std::vector<std::string> ids;
    ids.reserve(diagram.nodes.size());
    for (const auto& node : diagram.nodes)
        ids.push_back(node.id);
    std::vector<GraphEdge> pairs;
    for (const auto& edge : diagram.edges)
        if (!parsing::sameKey(edge.from, edge.to))
            pairs.emplace_back(edge.from, edge.to);
    const std::set<std::size_t> back = backEdgeIndices(ids, pairs);
    std::vector<GraphEdge> forward;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (!back.contains(i))
            forward.push_back(pairs[i]);
    const std::unordered_map<std::string, int> layerOf = assignLayers(ids, forward);

    const std::size_t count = diagram.nodes.size();
    std::vector<std::size_t> layer(count, 0);
    std::size_t columns = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto found = layerOf.find(diagram.nodes[i].id);
        layer[i] =
            found == layerOf.end() ? 0 : static_cast<std::size_t>(std::max(found->second, 0));
        columns = std::max(columns, layer[i] + 1);
    }
    std::vector<double> nodeWidth(count);
    std::vector<double> columnWidth(columns, kMinColumn);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& node = diagram.nodes[i];
        const double extra = node.shape == Flowchart::NodeShape::diamond ? 34 : 22;
        nodeWidth[i] = measure(node.label, kFontSize).width + extra;
        columnWidth[layer[i]] = std::max(columnWidth[layer[i]], nodeWidth[i]);
    }
    std::vector<double> columnStart(columns);
    double x = kFirstColumn;
    for (std::size_t c = 0; c < columns; ++c) {
        columnStart[c] = x;
        x += columnWidth[c] + kColumnGap;
    }
    const double right = x - kColumnGap;

    // Nodes by lane key, then by layer, each list in node order.
    std::unordered_map<std::string, std::map<std::size_t, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < count; ++i)
        groups[parsing::keyOf(diagram.nodes[i].laneID)][layer[i]].push_back(i);

    std::unordered_map<std::string, double> laneTop;
    double y = kFirstBand;
    std::vector<std::string> laneKeys;
    for (const auto& lane : diagram.lanes) {
        laneKeys.push_back(parsing::keyOf(lane.id));
        std::size_t rows = 1;
        if (const auto group = groups.find(laneKeys.back()); group != groups.end()) {
            rows = 0;
            for (const auto& [l, members] : group->second)
                rows = std::max(rows, members.size());
        }
        const double height = kRowStep * static_cast<double>(rows) + 2 * kBandInset - 14;
        result.lanes.push_back({lane.label, {kBandLeft, y, right - kBandLeft, height}});
        laneTop[laneKeys.back()] = y;
        y += height + kBandGap;
    }

    std::unordered_map<std::string, Rect> frames;
    std::unordered_map<std::string, std::size_t> columnOf;
    swimlane::RouteGrid grid{columnStart, columnWidth, {}, {}, {}, kColumnGap, {}};
    grid.framesByColumn.resize(columns);
    for (const std::string& key : laneKeys) {
        const auto group = groups.find(key);
        if (group == groups.end())
            continue;
        const double top = laneTop.at(key);
        for (const auto& [l, members] : group->second)
            for (std::size_t k = 0; k < members.size(); ++k) {
                const std::size_t i = members[k];
                const Rect frame{columnStart[l] + (columnWidth[l] - nodeWidth[i]) / 2,
                                 top + kBandInset + kRowStep * static_cast<double>(k), nodeWidth[i],
                                 kNodeHeight};
                const auto& node = diagram.nodes[i];
                frames[parsing::keyOf(node.id)] = frame;
                columnOf[parsing::keyOf(node.id)] = l;
                grid.framesByColumn[l].push_back(frame);
                result.nodes.push_back({node.id, node.label, node.shape, frame});
            }
    }
    const double height = diagram.lanes.empty() ? 24 : y - kBandGap + kOuterMargin;
    result.size = {right + kOuterMargin, height};
    grid.size = result.size;
    for (const auto& lane : result.lanes) {
        grid.bands.push_back(lane.band);
        // The line of a return run below the lane's last row.
        grid.runYs.push_back(lane.band.maxY() - kBandInset + kReturnDrop);
    }

    for (const auto& edge : diagram.edges) {
        const auto from = frames.find(parsing::keyOf(edge.from));
        const auto to = frames.find(parsing::keyOf(edge.to));
        if (from == frames.end() || to == frames.end())
            continue;
        const Rect& s = from->second;
        const Rect& t = to->second;
        const std::size_t sourceColumn = columnOf.at(parsing::keyOf(edge.from));
        const std::size_t targetColumn = columnOf.at(parsing::keyOf(edge.to));
        const bool forward = s.maxX() <= t.minX();
        Route points;
        if (forward) {
            if (std::abs(s.midY() - t.midY()) >= kBendThreshold) {
                // The bend halfway, unless that meets another box: then the gap between two
                // columns nearest to halfway whose route meets none (the fewest when every
                // one does). No box stands in a gap between columns.
                const double half = (s.maxX() + t.minX()) / 2;
                std::vector<double> bends{half};
                for (std::size_t c = sourceColumn; c < targetColumn && c + 1 < columns; ++c)
                    bends.push_back(columnStart[c + 1] - kColumnGap / 2);
                std::stable_sort(bends.begin() + 1, bends.end(), [&](double a, double b) {
                    return std::abs(a - half) < std::abs(b - half);
                });
                points = bentRoute(s, t, half);
                std::size_t fewest = swimlane::boxesMet(points, grid, s, t);
                for (std::size_t k = 1; k < bends.size() && fewest > 0; ++k) {
                    Route candidate = bentRoute(s, t, bends[k]);
                    const std::size_t met = swimlane::boxesMet(candidate, grid, s, t);
                    if (met < fewest) {
                        fewest = met;
                        points = std::move(candidate);
                    }
                }
            } else {
                points = {{s.maxX(), s.midY()}, {t.minX(), t.midY()}};
            }
        } else {
            const double b = std::max(s.maxY(), t.maxY()) + kReturnDrop;
            points = {{s.midX(), s.maxY()}, {s.midX(), b}, {t.midX(), b}, {t.midX(), t.maxY()}};
        }
        // A route that still runs through, along or onto a box (a straight run past a box of
        // its row, a bend with boxes on both of its runs, a return past boxes below or
        // between its ends) goes around them instead. A loop that would reach the box below
        // its own drops only halfway to it.
        bool detour = false;
        if (swimlane::boxesMet(points, grid, s, t) > 0) {
            if (parsing::sameKey(edge.from, edge.to)) {
                const double b = s.maxY() + (kRowStep - kNodeHeight) / 2;
                points = {{s.midX(), s.maxY()}, {s.midX(), b}, {s.midX(), b}, {s.midX(), s.maxY()}};
            } else if (auto around =
                           swimlane::routeAround(s, sourceColumn, t, targetColumn, forward, grid)) {
                points = std::move(*around);
                detour = true;
            }
        }
        std::optional<Point> labelCenter;
        if (edge.label) {
            if (detour)
                labelCenter = detourLabelCenter(points);
            else if (points.size() == 2)
                labelCenter = Point{(points[0].x + points[1].x) / 2, points[0].y - kLabelLift};
            else
                labelCenter = Point{points[1].x, (points[1].y + points[2].y) / 2};
        }
        result.edges.push_back({std::move(points), edge.label, edge.dashed, labelCenter});
    }
    swimlane::clearLabels(result, measure);
    holdLabels(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
