// Which nodes and subgraph boxes an edge's route runs through, apart from those that hold
// its own ends: a route may touch a frame's outline but not cross its inside.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "coralith/layout/layered/flowchart_layout.h"

namespace coralith::testing {

// The inside of `r`, shrunk by `inset` on every side, meets the segment from p to q.
inline bool segmentEnters(const Rect& r, Point p, Point q, double inset = 1) {
    const double minX = r.minX() + inset, maxX = r.maxX() - inset;
    const double minY = r.minY() + inset, maxY = r.maxY() - inset;
    if (minX >= maxX || minY >= maxY)
        return false;
    // Axis-parallel segments: overlap of the two boxes. A slanted fallback segment is
    // checked the same way, which can only report more.
    return std::max(p.x, q.x) > minX && std::min(p.x, q.x) < maxX && std::max(p.y, q.y) > minY &&
           std::min(p.y, q.y) < maxY;
}

inline bool holds(const Rect& r, Point p) {
    return p.x >= r.minX() - 1 && p.x <= r.maxX() + 1 && p.y >= r.minY() - 1 && p.y <= r.maxY() + 1;
}

inline std::vector<std::string> framesCrossed(const FlowchartLayout& layout,
                                              const FlowchartLayout::PlacedEdge& edge) {
    std::vector<std::pair<std::string, Rect>> frames;
    for (const auto& node : layout.nodes)
        frames.emplace_back(node.id, node.frame);
    for (const auto& box : layout.containers)
        frames.emplace_back(box.id, box.frame);
    std::vector<std::string> crossed;
    for (const auto& [id, frame] : frames) {
        if (holds(frame, edge.start) || holds(frame, edge.end))
            continue;
        for (std::size_t k = 0; k + 1 < edge.points.size(); ++k) {
            if (segmentEnters(frame, edge.points[k], edge.points[k + 1])) {
                crossed.push_back(id);
                break;
            }
        }
    }
    return crossed;
}

}  // namespace coralith::testing
