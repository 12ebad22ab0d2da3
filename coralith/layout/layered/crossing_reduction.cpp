#include "coralith/layout/layered/crossing_reduction.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace coralith::DiagramLayoutEngine {

Layering barycenterOrder(const Layering& layers, const std::vector<GraphEdge>& edges, int sweeps) {
    // Every id of the (non-empty) layers and the edges gets a number.
    std::unordered_map<std::string_view, int> index;
    index.reserve(edges.size() + layers.size());
    std::vector<std::string_view> names;
    const auto intern = [&](std::string_view id) {
        const auto [it, inserted] = index.try_emplace(id, static_cast<int>(names.size()));
        if (inserted)
            names.push_back(id);
        return it->second;
    };
    IndexLayering numbered;
    numbered.reserve(layers.size());
    for (const auto& layer : layers) {
        if (layer.empty())
            continue;
        auto& ids = numbered.emplace_back();
        ids.reserve(layer.size());
        for (const auto& id : layer)
            ids.push_back(intern(id));
    }
    std::vector<IndexEdge> numberedEdges;
    numberedEdges.reserve(edges.size());
    for (const auto& [from, to] : edges) {
        const int f = intern(from);
        numberedEdges.emplace_back(f, intern(to));
    }

    Layering ordered;
    ordered.reserve(numbered.size());
    for (const auto& layer : barycenterOrder(numbered, numberedEdges, names.size(), sweeps)) {
        auto& ids = ordered.emplace_back();
        ids.reserve(layer.size());
        for (const int v : layer)
            ids.emplace_back(names[v]);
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
    std::vector<std::vector<int>> predecessors(nodeCount);
    for (const auto& [f, t] : edges)
        predecessors[t].push_back(f);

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
                for (const int u : predecessors[v]) {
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
            std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
                if (keys[a].first != keys[b].first)
                    return keys[a].first < keys[b].first;
                return keys[a].second < keys[b].second;
            });
            sorted.clear();
            for (const int s : slots)
                sorted.push_back(layer[s]);
            layer.swap(sorted);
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
