#include "coralith/layout/layered/crossing_reduction.h"

#include <algorithm>
#include <cstdint>

namespace coralith::DiagramLayoutEngine {

Layering barycenterOrder(const Layering& layers, const std::vector<GraphEdge>& edges, int sweeps) {
    // Every id of the layers and the edges gets a number; the numbered order skips empty
    // layers, as this one does.
    const NumberedGraph graph = numberGraph(layers, edges, true);
    Layering ordered;
    ordered.reserve(graph.layers.size());
    for (const auto& layer : barycenterOrder(graph.layers, graph.edges, graph.ids.size(), sweeps)) {
        auto& ids = ordered.emplace_back();
        ids.reserve(layer.size());
        for (const int v : layer)
            ids.emplace_back(graph.ids[v]);
    }
    return ordered;
}

IndexLayering barycenterOrder(const IndexLayering& layers, const std::vector<IndexEdge>& edges,
                              std::size_t nodeCount, int sweeps) {
    IndexLayering order;
    order.reserve(layers.size());
    std::vector<char> seen(nodeCount, 0);
    bool repeated = false;
    for (const auto& layer : layers) {
        if (layer.empty())
            continue;
        order.push_back(layer);
        for (const int v : layer) {
            repeated = repeated || seen[v];
            seen[v] = 1;
        }
    }
    const GroupedLists predecessors(nodeCount, [&](const auto& add) {
        for (const auto& [f, t] : edges)
            add(t, f);
    });

    constexpr int kNone = -1;
    std::vector<int> position(nodeCount, kNone);
    const auto recordLayer = [&](const std::vector<int>& layer) {
        for (std::size_t p = 0; p < layer.size(); ++p)
            position[layer[p]] = static_cast<int>(p);
    };
    const auto recordAll = [&] {
        for (const auto& layer : order)
            recordLayer(layer);
    };
    recordAll();

    std::vector<std::pair<double, int>> keys;
    std::vector<int> slots;
    std::vector<int> sorted;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (std::size_t i = 1; i < order.size(); ++i) {
            auto& layer = order[i];
            if (layer.size() < 2)
                continue;
            keys.clear();
            for (const int v : layer) {
                std::int64_t sum = 0;
                std::int64_t count = 0;
                for (const int u : predecessors.of(static_cast<std::size_t>(v))) {
                    if (position[u] == kNone)
                        continue;
                    sum += position[u];
                    ++count;
                }
                const int own = position[v] == kNone ? 0 : position[v];
                const double barycenter =
                    count == 0 ? static_cast<double>(own)
                               : static_cast<double>(sum) / static_cast<double>(count);
                keys.emplace_back(barycenter, own);
            }
            slots.resize(layer.size());
            for (std::size_t s = 0; s < slots.size(); ++s)
                slots[s] = static_cast<int>(s);
            // Ties left in their current order; the slot decides them, so the sort needs no
            // buffer of its own.
            std::sort(slots.begin(), slots.end(), [&](int a, int b) {
                if (keys[a].first != keys[b].first)
                    return keys[a].first < keys[b].first;
                if (keys[a].second != keys[b].second)
                    return keys[a].second < keys[b].second;
                return a < b;
            });
            sorted.assign(layer.begin(), layer.end());
            for (std::size_t s = 0; s < slots.size(); ++s)
                layer[s] = sorted[static_cast<std::size_t>(slots[s])];
            // With every id in one place only the sorted layer's positions change.
            if (repeated)
                recordAll();
            else
                recordLayer(layer);
        }
    }

    return order;
}

}  // namespace coralith::DiagramLayoutEngine
