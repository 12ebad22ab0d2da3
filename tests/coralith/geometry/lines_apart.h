// What a reader of a box-and-line drawing needs to tell its lines apart, checked on the
// kind-independent scene: no two lines that join different boxes share a stretch of line
// or meet a box at one point, and every line label sits by its own line, clear of the other
// labels, of the boxes and of the other lines. Each finding is a sentence; none: readable.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/layout_linter.h"
#include "coralith/layout/label_plate.h"

namespace coralith::testing {

// The leaf box whose outline holds `p` (within a point), or -1.
inline int boxAt(const DiagramScene& scene, Point p) {
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        const Rect& f = scene.nodes[i].frame;
        if (!scene.nodes[i].isContainer && p.x >= f.minX() - 1 && p.x <= f.maxX() + 1 &&
            p.y >= f.minY() - 1 && p.y <= f.maxY() + 1)
            return static_cast<int>(i);
    }
    return -1;
}

// Whether two axis-parallel segments lie on one line and overlap by more than `along`.
inline bool sameStretch(Point p, Point q, Point r, Point s, double along = 2) {
    const bool vertical =
        std::abs(p.x - q.x) < 0.5 && std::abs(r.x - s.x) < 0.5 && std::abs(p.x - r.x) < 1;
    const bool horizontal =
        std::abs(p.y - q.y) < 0.5 && std::abs(r.y - s.y) < 0.5 && std::abs(p.y - r.y) < 1;
    if (!vertical && !horizontal)
        return false;
    const auto at = [&](Point point) { return vertical ? point.y : point.x; };
    const double lo = std::max(std::min(at(p), at(q)), std::min(at(r), at(s)));
    const double hi = std::min(std::max(at(p), at(q)), std::max(at(r), at(s)));
    return hi - lo > along;
}

// The inside of `r`, shrunk by `inset`, meets the segment p–q (axis-parallel or not).
inline bool segmentMeets(const Rect& r, Point p, Point q, double inset = 1) {
    const Rect inner{r.minX() + inset, r.minY() + inset, r.width - 2 * inset, r.height - 2 * inset};
    if (inner.width <= 0 || inner.height <= 0)
        return false;
    // Sampled finely enough for labels: steps of a point along the segment.
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    const int steps = std::max(1, static_cast<int>(length));
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const Point m{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        if (m.x > inner.minX() && m.x < inner.maxX() && m.y > inner.minY() && m.y < inner.maxY())
            return true;
    }
    return false;
}

inline bool framesMeet(const Rect& a, const Rect& b) {
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 0.5 &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 0.5;
}

inline double distanceToRoute(const Rect& frame, const Route& route) {
    double best = 1e9;
    const Point corners[] = {{frame.minX(), frame.minY()},
                             {frame.maxX(), frame.minY()},
                             {frame.minX(), frame.maxY()},
                             {frame.maxX(), frame.maxY()},
                             frame.center()};
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        if (segmentMeets(frame, route[k], route[k + 1], 0))
            return 0;
        for (const Point c : corners)
            best = std::min(best,
                            DiagramLayoutLinter::pointSegmentDistance(c, route[k], route[k + 1]));
    }
    return best;
}

// `endGap`: the least distance between two ends on one box; `labelReach`: how far from its
// line a label may stand; `linesUnder`: how many other lines may pass under a label.
inline std::vector<std::string> linesApartFindings(const DiagramScene& scene, double endGap = 6,
                                                   double labelReach = 10,
                                                   std::size_t linesUnder = 0) {
    std::vector<std::string> found;
    const auto name = [&](std::size_t e) {
        const auto& edge = scene.edges[e];
        return "line " + std::to_string(e) + (edge.label ? " (" + *edge.label + ")" : "");
    };
    std::vector<std::pair<int, int>> ends;
    for (const auto& edge : scene.edges)
        ends.emplace_back(edge.polyline.empty() ? -1 : boxAt(scene, edge.polyline.front()),
                          edge.polyline.empty() ? -1 : boxAt(scene, edge.polyline.back()));
    for (std::size_t i = 0; i < scene.edges.size(); ++i) {
        for (std::size_t j = i + 1; j < scene.edges.size(); ++j) {
            const auto [a, b] = std::minmax(ends[i].first, ends[i].second);
            const auto [c, d] = std::minmax(ends[j].first, ends[j].second);
            if (a == c && b == d)
                continue;  // the same two boxes: their own rule
            const Route& p = scene.edges[i].polyline;
            const Route& q = scene.edges[j].polyline;
            bool shared = false;
            for (std::size_t s = 0; s + 1 < p.size() && !shared; ++s)
                for (std::size_t t = 0; t + 1 < q.size() && !shared; ++t)
                    shared = sameStretch(p[s], p[s + 1], q[t], q[t + 1]);
            if (shared)
                found.push_back(name(i) + " and " + name(j) + " share a stretch");
            for (const Point u : {p.front(), p.back()})
                for (const Point v : {q.front(), q.back()})
                    if (boxAt(scene, u) >= 0 && boxAt(scene, u) == boxAt(scene, v) &&
                        std::hypot(u.x - v.x, u.y - v.y) < endGap)
                        found.push_back(name(i) + " and " + name(j) + " meet " +
                                        scene.nodes[static_cast<std::size_t>(boxAt(scene, u))].id +
                                        " at one point");
        }
    }
    for (std::size_t l = 0; l < scene.labels.size(); ++l) {
        const auto& label = scene.labels[l];
        if (!label.anchorEdge)
            continue;
        const auto own = static_cast<std::size_t>(*label.anchorEdge);
        // A backed label hides what passes under its plate, not only under its text.
        const Rect plate =
            label.backed ? DiagramLayoutEngine::labelPlate(label.frame.center(), label.frame.size())
                         : label.frame;
        for (std::size_t m = l + 1; m < scene.labels.size(); ++m)
            if (framesMeet(label.frame, scene.labels[m].frame))
                found.push_back("label \"" + label.text + "\" meets \"" + scene.labels[m].text +
                                "\"");
        for (const auto& node : scene.nodes)
            if (!node.isContainer && framesMeet(label.frame, node.frame))
                found.push_back("label \"" + label.text + "\" lies on " + node.id);
        std::vector<std::string> under;
        for (std::size_t e = 0; e < scene.edges.size(); ++e) {
            if (e == own)
                continue;
            const Route& route = scene.edges[e].polyline;
            for (std::size_t k = 0; k + 1 < route.size(); ++k) {
                if (segmentMeets(plate, route[k], route[k + 1])) {
                    under.push_back("label \"" + label.text + "\" lies on " + name(e));
                    break;
                }
            }
        }
        if (under.size() > linesUnder)
            found.insert(found.end(), under.begin(), under.end());
        if (own < scene.edges.size() &&
            distanceToRoute(label.frame, scene.edges[own].polyline) > labelReach)
            found.push_back("label \"" + label.text + "\" stands away from its line");
    }
    return found;
}

// Only what `linesApartFindings` finds of the labels: each by its own line, clear of the others.
inline std::vector<std::string> labelFindings(const DiagramScene& scene) {
    std::vector<std::string> found = linesApartFindings(scene);
    std::erase_if(found, [](const std::string& finding) { return !finding.starts_with("label"); });
    return found;
}

}  // namespace coralith::testing
