// Subgraph clusters, laid out inside out: each scope (a subgraph, or the chart itself) runs
// the flat pipeline over its own nodes plus one placeholder box per nested subgraph, and
// the nested content is then moved into its box. Scopes are visited with explicit lists,
// never by recursion, so nesting of any depth is safe.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "coralith/layout/layered/flowchart_layout_engine.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// Insets of a subgraph box around its content.
constexpr double kTitleBand = 22;
constexpr double kSideInset = 12;
constexpr double kTitleAllowance = 16;

constexpr int kRoot = -1;

struct ClusterContext {
    const Flowchart& chart;
    // Id of a node or subgraph → the subgraph listing it (a later listing replaces an
    // earlier one).
    std::unordered_map<std::string_view, std::string_view> parentOf;
    std::unordered_map<std::string_view, const Flowchart::Node*> nodesByID;
    // Subgraph id → its index in the chart's list (the first of a repeated id).
    std::unordered_map<std::string_view, int> subgraphsByID;

    explicit ClusterContext(const Flowchart& c) : chart(c) {
        for (const auto& sub : chart.subgraphs) {
            for (const auto& id : sub.nodeIDs)
                parentOf.insert_or_assign(id, sub.id);
            for (const auto& id : sub.childIDs)
                parentOf.insert_or_assign(id, sub.id);
        }
        for (const auto& node : chart.nodes)
            nodesByID.try_emplace(node.id, &node);
        for (std::size_t i = 0; i < chart.subgraphs.size(); ++i)
            subgraphsByID.try_emplace(chart.subgraphs[i].id, static_cast<int>(i));
    }

    std::optional<std::string_view> parent(std::string_view id) const {
        const auto it = parentOf.find(id);
        if (it == parentOf.end())
            return std::nullopt;
        return it->second;
    }

    int scopeOf(std::string_view subgraphID) const { return subgraphsByID.at(subgraphID); }

    // Enclosing scopes of an id, nearest first, ending with the root. A containment cycle
    // ends the walk where it would repeat itself.
    std::vector<int> chain(std::string_view id) const {
        std::vector<int> scopes;
        std::unordered_set<int> seen;
        std::optional<std::string_view> next = parent(id);
        while (next) {
            const int scope = scopeOf(*next);
            if (!seen.insert(scope).second)
                break;
            scopes.push_back(scope);
            next = parent(*next);
        }
        scopes.push_back(kRoot);
        return scopes;
    }

    int lca(std::string_view a, std::string_view b) const {
        const std::vector<int> chainA = chain(a);
        const std::vector<int> chainB = chain(b);
        const std::unordered_set<int> inB(chainB.begin(), chainB.end());
        for (const int scope : chainA)
            if (inB.contains(scope))
                return scope;
        return kRoot;
    }

    // The member of `scope` that holds the id: the id itself or the enclosing subgraph
    // whose parent is the scope; for the root, the topmost id reached.
    std::string_view rep(std::string_view id, int scope) const {
        std::string_view current = id;
        std::unordered_set<std::string_view> seen{id};
        while (true) {
            const auto up = parent(current);
            if (!up)
                return current;
            if (scope != kRoot && scopeOf(*up) == scope)
                return current;
            if (!seen.insert(*up).second)
                return current;
            current = *up;
        }
    }
};

struct Scope {
    int parent = kRoot;
    int depth = 0;  // the depth given to the boxes of this scope's children
    Flowchart::Direction direction = Flowchart::Direction::topDown;
    std::vector<const Flowchart::Node*> members;
    std::vector<int> children;       // subgraph indices, in listed order
    std::vector<std::size_t> edges;  // chart edges whose lowest common scope is this one
    FlowchartLayout flat;
};

}  // namespace

FlowchartLayout layoutClustered(const Flowchart& chart, const TextMeasurer& measure,
                                const DiagramSpacing& spacing) {
    const ClusterContext context(chart);

    // Scopes by index: 0 is the root, subgraph i is i + 1.
    std::vector<Scope> scopes(chart.subgraphs.size() + 1);
    const auto slot = [](int scope) { return static_cast<std::size_t>(scope + 1); };

    // Members and children. A node or subgraph takes part only in the scope that parentOf
    // names, and only once, so even a containment that is not a tree lays out every scope
    // at most once.
    const auto collect = [&](int scope, const std::vector<std::string>* nodeIDs,
                             const std::vector<std::string>* childIDs) {
        Scope& s = scopes[slot(scope)];
        const std::optional<std::string_view> self =
            scope == kRoot ? std::nullopt
                           : std::optional<std::string_view>(
                                 chart.subgraphs[static_cast<std::size_t>(scope)].id);
        std::unordered_set<std::string_view> seen;
        const auto belongs = [&](std::string_view id) { return context.parent(id) == self; };
        if (nodeIDs) {
            for (const auto& id : *nodeIDs) {
                const auto node = context.nodesByID.find(id);
                if (node != context.nodesByID.end() && belongs(id) && seen.insert(id).second)
                    s.members.push_back(node->second);
            }
        } else {
            for (const auto& node : chart.nodes)
                if (belongs(node.id) && seen.insert(node.id).second)
                    s.members.push_back(&node);
        }
        seen.clear();
        const auto addChild = [&](std::string_view id) {
            const auto sub = context.subgraphsByID.find(id);
            if (sub == context.subgraphsByID.end() || !belongs(id) || !seen.insert(id).second)
                return;
            s.children.push_back(sub->second);
        };
        if (childIDs) {
            for (const auto& id : *childIDs)
                addChild(id);
        } else {
            for (const auto& sub : chart.subgraphs)
                addChild(sub.id);
        }
    };

    // Pre-order over the scope tree from the root, fixing directions and depths.
    std::vector<int> preorder;
    std::vector<int> pending{kRoot};
    scopes[slot(kRoot)].direction = chart.direction;
    std::vector<char> visited(scopes.size(), 0);
    while (!pending.empty()) {
        const int scope = pending.back();
        pending.pop_back();
        if (visited[slot(scope)])
            continue;
        visited[slot(scope)] = 1;
        preorder.push_back(scope);
        if (scope == kRoot) {
            collect(kRoot, nullptr, nullptr);
        } else {
            const auto& sub = chart.subgraphs[static_cast<std::size_t>(scope)];
            collect(scope, &sub.nodeIDs, &sub.childIDs);
        }
        const Scope& s = scopes[slot(scope)];
        for (auto it = s.children.rbegin(); it != s.children.rend(); ++it) {
            Scope& child = scopes[slot(*it)];
            child.parent = scope;
            child.depth = s.depth + 1;
            const auto& sub = chart.subgraphs[static_cast<std::size_t>(*it)];
            child.direction = sub.direction.value_or(s.direction);
            pending.push_back(*it);
        }
    }

    // Each edge belongs to the lowest scope that holds both of its ends.
    for (std::size_t e = 0; e < chart.edges.size(); ++e) {
        const int scope = context.lca(chart.edges[e].from, chart.edges[e].to);
        scopes[slot(scope)].edges.push_back(e);
    }

    // Children before parents: reverse pre-order.
    for (auto it = preorder.rbegin(); it != preorder.rend(); ++it) {
        const int scope = *it;
        Scope& s = scopes[slot(scope)];
        Flowchart scopeChart;
        scopeChart.direction = s.direction;
        SizeMap overrides;
        for (const auto* node : s.members)
            scopeChart.nodes.push_back(*node);
        for (const int child : s.children) {
            const auto& sub = chart.subgraphs[static_cast<std::size_t>(child)];
            const Size content = scopes[slot(child)].flat.size;
            const double title = measure(sub.label, nodeFontSize).width + kTitleAllowance;
            overrides.insert_or_assign(sub.id, Size{std::max(title, content.width + 2 * kSideInset),
                                                    content.height + kTitleBand + kSideInset});
            scopeChart.nodes.push_back({sub.id, "", Flowchart::NodeShape::rectangle});
        }
        std::unordered_set<std::string> keys;
        for (const std::size_t e : s.edges) {
            const auto& edge = chart.edges[e];
            const std::string_view a = context.rep(edge.from, scope);
            const std::string_view b = context.rep(edge.to, scope);
            if (a == b)
                continue;
            std::string key;
            key.append(a).append("\x01").append(b).append("\x01").append(edge.label.value_or(""));
            for (const bool flag : {edge.dashed, edge.hasArrow, edge.backArrow})
                key.append("\x01").append(flag ? "true" : "false");
            if (!keys.insert(std::move(key)).second)
                continue;
            scopeChart.edges.push_back({std::string(a), std::string(b), edge.label, edge.dashed,
                                        edge.hasArrow, edge.backArrow});
        }
        s.flat = layoutFlat(scopeChart, measure, spacing, overrides);
    }

    // Assemble top-down with absolute offsets: a scope's own nodes and edges, then each
    // child box in the parent's node order, its container first.
    FlowchartLayout result;
    result.size = scopes[slot(kRoot)].flat.size;
    struct Visit {
        int scope;
        Point offset;             // where the scope's content starts
        std::optional<Rect> box;  // the scope's box in its parent, absent for the root
    };
    std::vector<Visit> stack{{kRoot, {0, 0}, std::nullopt}};
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const Scope& s = scopes[slot(visit.scope)];
        if (visit.box) {
            result.containers.push_back(
                {chart.subgraphs[static_cast<std::size_t>(visit.scope)].id,
                 chart.subgraphs[static_cast<std::size_t>(visit.scope)].label, *visit.box,
                 s.depth - 1});
        }
        const double dx = visit.offset.x;
        const double dy = visit.offset.y;
        std::unordered_map<std::string_view, int> childScope;
        for (const int child : s.children)
            childScope.emplace(chart.subgraphs[static_cast<std::size_t>(child)].id, child);

        std::vector<Visit> children;
        for (const auto& node : s.flat.nodes) {
            const auto child = childScope.find(node.id);
            if (child == childScope.end()) {
                auto moved = node;
                moved.frame = node.frame.offsetBy(dx, dy);
                result.nodes.push_back(std::move(moved));
                continue;
            }
            const Rect frame = node.frame.offsetBy(dx, dy);
            children.push_back(
                {child->second, {frame.minX() + kSideInset, frame.minY() + kTitleBand}, frame});
        }
        for (const auto& edge : s.flat.edges) {
            auto moved = edge;
            moved.start = {edge.start.x + dx, edge.start.y + dy};
            moved.end = {edge.end.x + dx, edge.end.y + dy};
            for (Point& p : moved.points)
                p = {p.x + dx, p.y + dy};
            if (moved.labelPoint)
                moved.labelPoint = Point{moved.labelPoint->x + dx, moved.labelPoint->y + dy};
            result.edges.push_back(std::move(moved));
        }
        // Containers follow in pre-order, so each child's box is appended when its visit
        // starts; visits are pushed in reverse to pop in the parent's node order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
