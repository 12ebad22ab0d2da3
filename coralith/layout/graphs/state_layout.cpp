#include "coralith/layout/graphs/state_layout.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "coralith/layout/graphs/box_measures.h"
#include "coralith/layout/layered/layered_routes.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/layout/surface_fit.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kNameFontSize = 12;
constexpr double kLabelFontSize = 10.5;
constexpr double kTitleHeight = 22;
constexpr double kInset = 14;  // around the inner drawing of a composite
constexpr double kMinCompositeWidth = 96;

using Case = StateDiagram::Kind::Case;

StateLayout::NodeKind nodeKind(Case kindCase) {
    switch (kindCase) {
        case Case::start:
            return StateLayout::NodeKind::start;
        case Case::end:
            return StateLayout::NodeKind::end;
        case Case::choice:
            return StateLayout::NodeKind::choice;
        case Case::fork:
            return StateLayout::NodeKind::fork;
        case Case::join:
            return StateLayout::NodeKind::join;
        case Case::composite:
        case Case::simple:
            break;
    }
    return StateLayout::NodeKind::simple;
}

Size stateSize(const StateDiagram::Node& node, const StateScopeResult* inner,
               const TextMeasurer& measure) {
    switch (node.kind.kindCase()) {
        case Case::start:
            return {14, 14};
        case Case::end:
            return {18, 18};
        case Case::choice:
            return {26, 26};
        case Case::fork:
        case Case::join:
            return {64, 10};
        case Case::composite: {
            const double label = measure(node.label, kNameFontSize).width;
            const Size insideSize = inner ? inner->size : Size{};
            return {std::max({kMinCompositeWidth, label + 28, insideSize.width + 2 * kInset}),
                    insideSize.height + kTitleHeight + 2 * kInset};
        }
        case Case::simple:
            break;
    }
    const Size label = measure(node.label, kNameFontSize);
    return {std::max(56.0, label.width + 28), label.height + 18};
}

Point moved(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

constexpr double kLabelPlate = 3;   // the canvas plate around a transition label
constexpr double kHeldMargin = 14;  // beyond a label the surface grows to hold

// The scope's surface grown, and its content moved, to hold transition labels the router
// set beyond it (a long description beside the outermost states).
void holdLabels(StateScopeResult& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& edge : result.edges) {
        placed.add(edge.points);
        if (edge.label && !edge.label->empty()) {
            const Size text = measure(*edge.label, kLabelFontSize);
            placed.addCentred(edge.labelAnchor.value_or(polylinePoint(edge.points, 0.5)),
                              {text.width + 2 * kLabelPlate, text.height + 2 * kLabelPlate});
        }
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kHeldMargin);
    result.size = fit.size;
    if (!fit.moves())
        return;
    for (auto& node : result.nodes)
        node.frame = node.frame.offsetBy(fit.dx, fit.dy);
    for (auto& container : result.containers)
        container.frame = container.frame.offsetBy(fit.dx, fit.dy);
    for (auto& edge : result.edges) {
        edge.start = moved(edge.start, fit.dx, fit.dy);
        edge.end = moved(edge.end, fit.dx, fit.dy);
        offsetRoute(edge.points, fit.dx, fit.dy);
        if (edge.labelAnchor)
            edge.labelAnchor = moved(*edge.labelAnchor, fit.dx, fit.dy);
    }
}

// Steps after the insides are known: size the states, route the scope, then emit each
// state (a composite with its moved inside) and the scope's own transitions.
StateScopeResult finishScope(const StateDiagram& scope, int depth,
                             const std::unordered_map<std::string, StateScopeResult>& insides,
                             const TextMeasurer& measure, const DiagramSpacing& spacing) {
    const auto insideOf = [&](const StateDiagram::Node& node) -> const StateScopeResult* {
        const auto found = insides.find(node.id);
        return found == insides.end() ? nullptr : &found->second;
    };
    std::unordered_map<std::string, Size> sizes;
    std::vector<std::string> ids;
    ids.reserve(scope.nodes.size());
    for (const auto& node : scope.nodes) {
        sizes[node.id] = stateSize(node, insideOf(node), measure);
        ids.push_back(node.id);
    }
    std::vector<GraphEdge> pairs;
    std::vector<std::optional<Size>> labelSizes;
    for (const auto& edge : scope.edges) {
        pairs.emplace_back(edge.from, edge.to);
        if (edge.label && !edge.label->empty())
            labelSizes.emplace_back(measure(*edge.label, kLabelFontSize));
        else
            labelSizes.emplace_back(std::nullopt);
    }
    const LayeredRoutes routed =
        layeredRoutes(ids, sizes, pairs, pairs, spacing.resolvedLayerGap(54),
                      spacing.resolvedNodeGap(26), spacing.resolvedMargin(6), labelSizes);

    StateScopeResult result;
    result.size = routed.size;
    for (const auto& node : scope.nodes) {
        const auto found = routed.frames.find(node.id);
        if (found == routed.frames.end())
            continue;
        const Rect& frame = found->second;
        if (!node.kind.isComposite()) {
            result.nodes.push_back({node.id, node.label, nodeKind(node.kind.kindCase()), frame});
            continue;
        }
        result.containers.push_back({node.label, frame, kTitleHeight, depth});
        const StateScopeResult* inside = insideOf(node);
        if (!inside)
            continue;
        const double dx = frame.minX() + kInset;
        const double dy = frame.minY() + kTitleHeight + kInset;
        for (StateLayout::Node inner : inside->nodes) {
            inner.frame = inner.frame.offsetBy(dx, dy);
            result.nodes.push_back(std::move(inner));
        }
        for (StateLayout::Container inner : inside->containers) {
            inner.frame = inner.frame.offsetBy(dx, dy);
            result.containers.push_back(std::move(inner));
        }
        for (StateLayout::Edge inner : inside->edges) {
            inner.start = moved(inner.start, dx, dy);
            inner.end = moved(inner.end, dx, dy);
            for (Point& p : inner.points)
                p = moved(p, dx, dy);
            if (inner.labelAnchor)
                inner.labelAnchor = moved(*inner.labelAnchor, dx, dy);
            result.edges.push_back(std::move(inner));
        }
    }
    for (std::size_t i = 0; i < scope.edges.size(); ++i) {
        const auto& edge = scope.edges[i];
        const Route* route = boxes::drawableRoute(routed, i, edge.from, edge.to);
        if (!route)
            continue;
        result.edges.push_back(
            {route->front(), route->back(), *route, edge.label, routed.labelAnchors[i]});
    }
    holdLabels(result, measure);
    return result;
}

}  // namespace

StateScopeResult layoutStateScope(const StateDiagram& scope, int depth, const TextMeasurer& measure,
                                  const DiagramSpacing& spacing) {
    // Depth first over the composites, one frame per open scope: a scope is finished once
    // the insides of all its composites are.
    struct Frame {
        const StateDiagram* scope;
        int depth;
        std::size_t next = 0;
        std::unordered_map<std::string, StateScopeResult> insides;
    };
    const StateDiagram empty;
    std::vector<Frame> stack;
    stack.push_back({&scope, depth});
    while (true) {
        Frame& frame = stack.back();
        bool descended = false;
        while (frame.next < frame.scope->nodes.size()) {
            const auto& node = frame.scope->nodes[frame.next];
            if (node.kind.isComposite()) {
                const StateDiagram* inner = node.kind.inner();
                const int innerDepth = frame.depth + 1;
                stack.push_back({inner ? inner : &empty, innerDepth});  // invalidates `frame`
                descended = true;
                break;
            }
            ++frame.next;
        }
        if (descended)
            continue;
        StateScopeResult result =
            finishScope(*frame.scope, frame.depth, frame.insides, measure, spacing);
        stack.pop_back();
        if (stack.empty())
            return result;
        Frame& parent = stack.back();
        // A later composite of the same id replaces the inside of an earlier one.
        parent.insides[parent.scope->nodes[parent.next].id] = std::move(result);
        ++parent.next;
    }
}

StateLayout layout(const StateDiagram& diagram, const TextMeasurer& measure,
                   const DiagramSpacing& spacing) {
    StateScopeResult scope = layoutStateScope(diagram, 0, measure, spacing);
    return {scope.size, std::move(scope.nodes), std::move(scope.containers),
            std::move(scope.edges)};
}

}  // namespace coralith::DiagramLayoutEngine
