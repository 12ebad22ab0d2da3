#include "coralith/geometry/layout_linter.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/numbers.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/polyline_measure.h"

namespace coralith {

std::string_view severityText(LayoutViolation::Severity severity) {
    return severity == LayoutViolation::Severity::error ? "error" : "warning";
}

std::optional<LayoutViolation::Severity> severityFromText(std::string_view text) {
    if (text == "error")
        return LayoutViolation::Severity::error;
    if (text == "warning")
        return LayoutViolation::Severity::warning;
    return std::nullopt;
}

namespace DiagramLayoutLinter {

namespace {

using Severity = LayoutViolation::Severity;
using Edge = DiagramScene::Edge;
using Label = DiagramScene::Label;
using Node = DiagramScene::Node;

// A rectangle by its edges. Shrinking past zero width or height leaves it empty: it then
// contains nothing and overlaps nothing.
struct Box {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool empty = false;

    static Box of(const Rect& r) { return {r.minX(), r.minY(), r.maxX(), r.maxY()}; }

    double width() const { return empty ? 0 : maxX - minX; }
    double height() const { return empty ? 0 : maxY - minY; }
    Rect rect() const { return {minX, minY, width(), height()}; }
    bool positive() const { return !empty && width() > 0 && height() > 0; }

    Box grown(double d) const {
        if (empty)
            return *this;
        Box b{minX - d, minY - d, maxX + d, maxY + d};
        b.empty = b.maxX - b.minX < 0 || b.maxY - b.minY < 0;
        return b;
    }
    Box shrunk(double d) const { return grown(-d); }

    // The min edges inside, the max edges outside.
    bool contains(Point p) const {
        return !empty && minX <= p.x && p.x < maxX && minY <= p.y && p.y < maxY;
    }
    // The other lies entirely within, edges included.
    bool contains(const Box& o) const {
        return !empty && !o.empty && minX <= o.minX && o.maxX <= maxX && minY <= o.minY &&
               o.maxY <= maxY;
    }
    // The intersection; empty when the two do not meet.
    Box intersection(const Box& o) const {
        Box b{std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
              std::min(maxY, o.maxY)};
        b.empty = empty || o.empty || !(b.minX <= b.maxX && b.minY <= b.maxY);
        return b;
    }
    double overlapArea(const Box& o) const {
        const Box i = intersection(o);
        return i.width() * i.height();
    }
};

std::string whole(double value) {
    return std::to_string(base::num::truncatedInteger(value));
}

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// "edge #3", then ` ("label")` when the edge carries a label.
std::string edgeName(const DiagramScene& scene, std::size_t e) {
    std::string out = "edge #" + std::to_string(e);
    if (const auto& label = scene.edges[e].label)
        out += " (" + inQuotes(*label) + ")";
    return out;
}

std::string pointText(Point p) {
    return "(" + whole(p.x) + "," + whole(p.y) + ")";
}

double insideLength(const Route& polyline, const Rect& r) {
    double inside = 0;
    for (std::size_t k = 0; k + 1 < polyline.size(); ++k)
        inside += segmentInsideLength(polyline[k], polyline[k + 1], r);
    return inside;
}

bool isAnchor(const Label& label, std::size_t edge) {
    return label.anchorEdge && *label.anchorEdge >= 0 &&
           static_cast<std::uint64_t>(*label.anchorEdge) == edge;
}

class Linter {
  public:
    explicit Linter(const DiagramScene& scene) : scene_(scene) {
        for (const auto& node : scene.nodes) {
            if (!node.isContainer)
                leaves_.push_back(&node);
        }
        for (std::size_t i = 0; i < scene.labels.size(); ++i) {
            if (scene.labels[i].anchorEdge)
                fixtures_.push_back(i);
        }
        routeRules_ = scene.name == "flowchart" || scene.name == "state";
    }

    std::vector<LayoutViolation> run() {
        edgeOccludesNode();
        if (routeRules_) {
            edgeEndpointDetached();
            edgesDoubled();
        }
        nodesOverlap();
        offCanvas();
        labelsOverlapAndOverNode();
        edgesUnderLabels();
        if (routeRules_) {
            labelOnFixture();
            labelCrowdsEdge();
        }
        markEscapesPlot();
        edgeCrossings();
        return distinct();
    }

  private:
    void add(Severity severity, const char* kind, std::string detail) {
        found_.push_back({severity, kind, std::move(detail)});
    }

    void edgeOccludesNode() {
        for (std::size_t e = 0; e < scene_.edges.size(); ++e) {
            for (const Node* node : leaves_) {
                const Box inner = Box::of(node->frame).shrunk(3);
                if (!inner.positive())
                    continue;
                const double inside = insideLength(scene_.edges[e].polyline, inner.rect());
                const double threshold =
                    std::max(18.0, 0.5 * std::min(inner.width(), inner.height()));
                if (inside > threshold) {
                    add(Severity::error, "edge-occludes-node",
                        edgeName(scene_, e) + " passes through node " + inQuotes(node->id) + " (" +
                            whole(inside) + "pt inside)");
                }
            }
        }
    }

    void edgeEndpointDetached() {
        for (std::size_t e = 0; e < scene_.edges.size(); ++e) {
            const Route& points = scene_.edges[e].polyline;
            if (points.empty()) {
                add(Severity::error, "edge-endpoint-detached",
                    edgeName(scene_, e) + " has no polyline");
                continue;
            }
            double reach = 0;
            for (const Point& p : points)
                reach = std::max(reach, std::hypot(p.x - points.front().x, p.y - points.front().y));
            if (points.size() == 1 || reach < 1) {
                add(Severity::error, "edge-endpoint-detached",
                    edgeName(scene_, e) + " is degenerate (zero-length stub)");
                continue;
            }
            const auto attached = [this](Point p) {
                return std::any_of(scene_.nodes.begin(), scene_.nodes.end(), [p](const Node& n) {
                    return Box::of(n.frame).grown(6).contains(p);
                });
            };
            if (!attached(points.front())) {
                add(Severity::error, "edge-endpoint-detached",
                    edgeName(scene_, e) + " start detached from every node");
            }
            if (!attached(points.back())) {
                add(Severity::error, "edge-endpoint-detached",
                    edgeName(scene_, e) + " end detached from every node");
            }
        }
    }

    void edgesDoubled() {
        const auto& edges = scene_.edges;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const Route& a = edges[i].polyline;
            if (a.size() < 2)
                continue;
            for (std::size_t j = i + 1; j < edges.size(); ++j) {
                const Route& b = edges[j].polyline;
                if (b.size() < 2)
                    continue;
                if (runDoubled(a, b)) {
                    add(Severity::error, "edges-doubled",
                        "edges #" + std::to_string(i) + " and #" + std::to_string(j) +
                            " run doubled on a shared line (overlapping connectors)");
                }
            }
        }
    }

    static bool runDoubled(const Route& a, const Route& b) {
        for (std::size_t k = 0; k + 1 < a.size(); ++k) {
            for (std::size_t l = 0; l + 1 < b.size(); ++l) {
                if (DiagramLayoutEngine::sharedRun(a[k], a[k + 1], b[l], b[l + 1], 1) > 8)
                    return true;
            }
        }
        return false;
    }

    void nodesOverlap() {
        for (std::size_t i = 0; i < leaves_.size(); ++i) {
            const Box a = Box::of(leaves_[i]->frame);
            for (std::size_t j = i + 1; j < leaves_.size(); ++j) {
                const Box b = Box::of(leaves_[j]->frame);
                const Box overlap = a.intersection(b);
                if (overlap.empty || !(overlap.width() > 2) || !(overlap.height() > 2) ||
                    a.contains(b) || b.contains(a))
                    continue;
                add(Severity::error, "nodes-overlap",
                    inQuotes(leaves_[i]->id) + " and " + inQuotes(leaves_[j]->id) + " overlap by " +
                        whole(overlap.width()) + "\u00d7" + whole(overlap.height()) + "pt");
            }
        }
    }

    void offCanvas() {
        const Box canvas = Box::of({0, 0, scene_.size.width, scene_.size.height}).grown(1);
        for (const auto& node : scene_.nodes) {
            if (!canvas.contains(Box::of(node.frame))) {
                add(Severity::error, "off-canvas",
                    "node " + inQuotes(node.id) + " extends outside the canvas");
            }
        }
        for (const auto& label : scene_.labels) {
            if (!canvas.contains(Box::of(label.frame))) {
                add(Severity::error, "off-canvas",
                    "label " + inQuotes(label.text) + " extends outside the canvas");
            }
        }
    }

    void labelsOverlapAndOverNode() {
        const auto& labels = scene_.labels;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Box a = Box::of(labels[i].frame);
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                if (a.overlapArea(Box::of(labels[j].frame)) > 4) {
                    add(Severity::warning, "labels-overlap",
                        "labels " + inQuotes(labels[i].text) + " and " + inQuotes(labels[j].text) +
                            " overlap");
                }
            }
            for (const Node* node : leaves_) {
                if (a.overlapArea(Box::of(node->frame)) > 0.5 * a.width() * a.height()) {
                    add(Severity::warning, "label-over-node",
                        "label " + inQuotes(labels[i].text) + " sits on node " +
                            inQuotes(node->id));
                }
            }
        }
    }

    void edgesUnderLabels() {
        for (const auto& label : scene_.labels) {
            const Box inner = Box::of(label.frame).shrunk(2);
            if (!inner.positive())
                continue;
            for (std::size_t k = 0; k < scene_.edges.size(); ++k) {
                if (isAnchor(label, k))
                    continue;
                const double inside = insideLength(scene_.edges[k].polyline, inner.rect());
                if (!(inside > 6))
                    continue;
                if (label.backed) {
                    add(Severity::warning, "edge-under-label",
                        "edge #" + std::to_string(k) + " passes under backed label " +
                            inQuotes(label.text) + " (" + whole(inside) + "pt)");
                } else {
                    add(Severity::error, "edge-cuts-label",
                        "edge #" + std::to_string(k) + " cuts through label " +
                            inQuotes(label.text) + " (" + whole(inside) + "pt inside)");
                }
            }
        }
    }

    void labelOnFixture() {
        struct Bend {
            Point point;
            std::size_t edge;
        };
        const auto& edges = scene_.edges;
        std::vector<Bend> bends;
        for (std::size_t e = 0; e < edges.size(); ++e) {
            const Route& points = edges[e].polyline;
            for (std::size_t k = 1; k + 1 < points.size(); ++k)
                bends.push_back({points[k], e});
        }
        std::vector<Point> crossings;
        if (!fixtures_.empty()) {
            for (std::size_t i = 0; i < edges.size(); ++i) {
                const Route& a = edges[i].polyline;
                for (std::size_t j = i + 1; j < edges.size() && a.size() >= 2; ++j) {
                    const Route& b = edges[j].polyline;
                    for (std::size_t k = 0; k + 1 < a.size(); ++k) {
                        for (std::size_t l = 0; l + 1 < b.size(); ++l) {
                            if (auto p = segmentCrossPoint(a[k], a[k + 1], b[l], b[l + 1]))
                                crossings.push_back(*p);
                        }
                    }
                }
            }
        }
        const auto& labels = scene_.labels;
        for (std::size_t fi = 0; fi < fixtures_.size(); ++fi) {
            const Label& f = labels[fixtures_[fi]];
            const Box frame = Box::of(f.frame);
            const Box reach = frame.grown(1);
            const std::string name = "label " + inQuotes(f.text);
            for (const Bend& bend : bends) {
                if (reach.contains(bend.point)) {
                    add(Severity::error, "label-on-fixture",
                        name + " sits on a bend of edge #" + std::to_string(bend.edge) + " at " +
                            pointText(bend.point));
                }
            }
            for (const Point& crossing : crossings) {
                if (reach.contains(crossing)) {
                    add(Severity::error, "label-on-fixture",
                        name + " sits on an edge crossing at " + pointText(crossing));
                }
            }
            for (std::size_t gi = fi + 1; gi < fixtures_.size(); ++gi) {
                const Label& g = labels[fixtures_[gi]];
                if (frame.overlapArea(Box::of(g.frame)) > 8) {
                    add(Severity::error, "label-on-fixture",
                        "labels " + inQuotes(f.text) + " and " + inQuotes(g.text) +
                            " overlap on their routes");
                }
            }
            for (const Node* node : leaves_) {
                if (Box::of(node->frame).shrunk(2).overlapArea(frame) >
                    0.34 * frame.width() * frame.height()) {
                    add(Severity::error, "label-on-fixture",
                        name + " sits on node " + inQuotes(node->id));
                }
            }
            for (std::size_t k = 0; k < edges.size(); ++k) {
                if (isAnchor(f, k) || edges[k].polyline.empty())
                    continue;
                const Point tip = edges[k].polyline.back();
                const double dx = std::max({0.0, frame.minX - tip.x, tip.x - frame.maxX});
                const double dy = std::max({0.0, frame.minY - tip.y, tip.y - frame.maxY});
                if (std::hypot(dx, dy) < 10) {
                    add(Severity::error, "label-on-fixture",
                        name + " crowds the arrowhead of edge #" + std::to_string(k) + " at " +
                            pointText(tip));
                }
            }
        }
    }

    void labelCrowdsEdge() {
        const double arrowhead = scene_.name == "flowchart" ? 11.5 : 0;
        for (const std::size_t index : fixtures_) {
            const Label& f = scene_.labels[index];
            const std::int64_t a = *f.anchorEdge;
            if (a < 0 || static_cast<std::uint64_t>(a) >= scene_.edges.size())
                continue;
            const Route& points = scene_.edges[static_cast<std::size_t>(a)].polyline;
            if (points.size() < 2)
                continue;
            const Point c = f.frame.center();
            std::size_t nearest = 0;
            double best = pointSegmentDistance(c, points[0], points[1]);
            for (std::size_t k = 1; k + 1 < points.size(); ++k) {
                const double d = pointSegmentDistance(c, points[k], points[k + 1]);
                if (d < best) {
                    best = d;
                    nearest = k;
                }
            }
            const Point p = points[nearest];
            const Point q = points[nearest + 1];
            const bool horizontal = std::abs(p.y - q.y) <= std::abs(p.x - q.x);
            const auto along = [horizontal](Point v) { return horizontal ? v.x : v.y; };
            double lo = std::min(along(p), along(q));
            double hi = std::max(along(p), along(q));
            const Point tip = points.back();
            if (arrowhead > 0 && std::hypot(q.x - tip.x, q.y - tip.y) < 0.5) {
                if (std::abs(along(q) - hi) < 0.5)
                    hi -= arrowhead;
                else
                    lo += arrowhead;
            }
            const double m = along(c);
            const double half =
                0.5 * (horizontal ? std::abs(f.frame.width) : std::abs(f.frame.height));
            const double stub = std::min(m - half - lo, hi - (m + half));
            if (stub < 10) {
                add(Severity::error, "label-crowds-edge",
                    "label " + inQuotes(f.text) + " leaves a " + whole(std::max(stub, 0.0)) +
                        "pt stub (min 10) on edge #" + std::to_string(a));
            }
        }
    }

    void markEscapesPlot() {
        const double canvasArea = scene_.size.width * scene_.size.height;
        const Node* plot = nullptr;
        int plots = 0;
        for (const auto& node : scene_.nodes) {
            if (!node.isContainer)
                continue;
            const Box grown = Box::of(node.frame).grown(2);
            const double area = std::abs(node.frame.width) * std::abs(node.frame.height);
            if (!(area > 0.35 * canvasArea))
                continue;
            const bool holdsAll =
                std::all_of(leaves_.begin(), leaves_.end(),
                            [&](const Node* leaf) { return grown.contains(Box::of(leaf->frame)); });
            if (holdsAll) {
                plot = &node;
                ++plots;
            }
        }
        if (plots != 1)
            return;
        const Box r = Box::of(plot->frame).grown(2);
        for (std::size_t e = 0; e < scene_.edges.size(); ++e) {
            const Route& points = scene_.edges[e].polyline;
            if (std::any_of(points.begin(), points.end(),
                            [&r](Point p) { return !r.contains(p); })) {
                add(Severity::error, "mark-escapes-plot",
                    "edge #" + std::to_string(e) + " runs outside the plot area");
            }
        }
    }

    void edgeCrossings() {
        const auto& edges = scene_.edges;
        if (edges.empty())
            return;
        std::size_t count = 0;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            for (std::size_t j = i + 1; j < edges.size(); ++j)
                count += edgesCross(edges[i], edges[j]) ? 1 : 0;
        }
        const std::size_t budget = edges.size() <= 5 ? 2 : edges.size() / 3;
        if (count > budget) {
            add(Severity::warning, "edge-crossings",
                std::to_string(count) + " edge crossings (budget " + std::to_string(budget) + ")");
        }
    }

    std::vector<LayoutViolation> distinct() {
        std::unordered_set<std::string> seen;
        std::vector<LayoutViolation> out;
        for (auto& violation : found_) {
            std::string key(severityText(violation.severity));
            key += violation.kind;
            key += violation.detail;
            if (seen.insert(std::move(key)).second)
                out.push_back(std::move(violation));
        }
        return out;
    }

    const DiagramScene& scene_;
    std::vector<const Node*> leaves_;
    std::vector<std::size_t> fixtures_;  // indices of the labels with an anchor edge
    bool routeRules_ = false;
    std::vector<LayoutViolation> found_;
};

}  // namespace

std::vector<LayoutViolation> lint(const DiagramScene& scene) {
    return Linter(scene).run();
}

std::string report(const DiagramScene& scene) {
    const auto violations = lint(scene);
    std::string out = scene.name + ": " + std::to_string(scene.nodes.size()) + " nodes, " +
                      std::to_string(scene.edges.size()) + " edges, " +
                      std::to_string(scene.labels.size()) + " labels";
    if (violations.empty())
        return out + "\n  \u2713 clean";
    const auto errors = std::count_if(violations.begin(), violations.end(),
                                      [](const auto& v) { return v.severity == Severity::error; });
    const auto warnings = static_cast<std::ptrdiff_t>(violations.size()) - errors;
    out += "  (" + std::to_string(errors) + " errors, " + std::to_string(warnings) + " warnings)";
    for (const auto& violation : violations) {
        out += violation.severity == Severity::error ? "\n  \u2717 [" : "\n  \u26a0 [";
        out += violation.kind + "] " + violation.detail;
    }
    return out;
}

std::optional<Point> segmentCrossPoint(Point a, Point b, Point c, Point d) {
    double t = 0;
    if (!DiagramLayoutEngine::segmentsCrossProperly(a, b, c, d, &t))
        return std::nullopt;
    return Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double pointSegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared < 1e-9)
        return std::hypot(p.x - a.x, p.y - a.y);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool edgesCross(const DiagramScene::Edge& first, const DiagramScene::Edge& second) {
    const auto side = [](Point o, Point o2, Point x) {
        return (x.x - o2.x) * (o2.y - o.y) - (x.y - o2.y) * (o2.x - o.x);
    };
    const Route& a = first.polyline;
    const Route& b = second.polyline;
    for (std::size_t k = 0; k + 1 < a.size(); ++k) {
        const Point p1 = a[k];
        const Point p2 = a[k + 1];
        for (std::size_t l = 0; l + 1 < b.size(); ++l) {
            const Point q1 = b[l];
            const Point q2 = b[l + 1];
            if (side(p1, p2, q1) * side(p1, p2, q2) < 0 && side(q1, q2, p1) * side(q1, q2, p2) < 0)
                return true;
        }
    }
    return false;
}

}  // namespace DiagramLayoutLinter

}  // namespace coralith
