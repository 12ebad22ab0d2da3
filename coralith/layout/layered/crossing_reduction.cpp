#include "coralith/layout/layered/crossing_reduction.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace coralith::DiagramLayoutEngine {

Layering barycenterOrder(const Layering& layers, const std::vector<GraphEdge>& edges, int sweeps) {
    Layering result;
    for (const auto& layer : layers)
        if (!layer.empty())
            result.push_back(layer);

    // Work on small integers: every id of the layers and the edges gets one.
    std::unordered_map<std::string_view, int> index;
    index.reserve(edges.size() + result.size());
    const auto intern = [&](std::string_view id) {
        return index.try_emplace(id, static_cast<int>(index.size())).first->second;
    };
    std::vector<std::vector<int>> order;
    bool repeated = false;
    for (const auto& layer : result) {
        auto& ids = order.emplace_back();
        for (const auto& id : layer) {
            const std::size_t before = index.size();
            ids.push_back(intern(id));
            if (index.size() == before)
                repeated = true;
        }
    }
    std::vector<std::vector<int>> predecessors;
    for (const auto& [from, to] : edges) {
        const int f = intern(from);
        const int t = intern(to);
        if (predecessors.size() < index.size())
            predecessors.resize(index.size());
        predecessors[t].push_back(f);
    }
    predecessors.resize(index.size());

    constexpr int kNone = -1;
    std::vector<int> position(index.size(), kNone);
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

    std::vector<std::string_view> names(index.size());
    for (const auto& [name, i] : index)
        names[i] = name;
    Layering ordered;
    ordered.reserve(order.size());
    for (const auto& layer : order) {
        auto& ids = ordered.emplace_back();
        ids.reserve(layer.size());
        for (const int v : layer)
            ids.emplace_back(names[v]);
    }
    return ordered;
}

}  // namespace coralith::DiagramLayoutEngine
