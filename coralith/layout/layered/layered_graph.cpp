#include "coralith/layout/layered/layered_graph.h"

#include <unordered_map>

namespace coralith {

NumberedGraph numberGraph(const Layering& layers, const std::vector<GraphEdge>& edges,
                          bool numberEdgeEnds) {
    NumberedGraph graph;
    std::unordered_map<std::string_view, int> index;
    index.reserve(edges.size() + layers.size());
    const auto intern = [&](std::string_view id) {
        const auto [it, inserted] = index.try_emplace(id, static_cast<int>(graph.ids.size()));
        if (inserted)
            graph.ids.push_back(id);
        return it->second;
    };
    graph.layers.reserve(layers.size());
    for (const auto& layer : layers) {
        auto& numbered = graph.layers.emplace_back();
        numbered.reserve(layer.size());
        for (const auto& id : layer)
            numbered.push_back(intern(id));
    }
    graph.edges.reserve(edges.size());
    for (const auto& [from, to] : edges) {
        if (numberEdgeEnds) {
            const int f = intern(from);
            graph.edges.emplace_back(f, intern(to));
        } else if (const auto a = index.find(from), b = index.find(to);
                   a != index.end() && b != index.end()) {
            graph.edges.emplace_back(a->second, b->second);
        }
    }
    return graph;
}

}  // namespace coralith
