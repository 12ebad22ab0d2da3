// The vocabulary shared by the layered stages: node ids are text, an edge is an
// unlabelled (from id, to id) pair whose position in its list is its edge index, and a
// layering is an ordered list of layers (layer 0 first), each an ordered list of ids.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coralith {

using GraphEdge = std::pair<std::string, std::string>;
using Layering = std::vector<std::vector<std::string>>;

// The same shapes for callers that number their nodes once (0, 1, 2, …) and work on the
// numbers.
using IndexEdge = std::pair<int, int>;
using IndexLayering = std::vector<std::vector<int>>;

// A list of numbers for each of `n` keys, all in one array: key k's list runs from
// first[k] to first[k + 1].
struct GroupedLists {
    std::vector<int> first;
    std::vector<int> items;

    GroupedLists() = default;
    // `each(add)` calls add(key, item) for every entry, in the order the lists keep; it
    // is called twice, once to count and once to fill.
    template <typename Each>
    GroupedLists(std::size_t n, const Each& each) : first(n + 1, 0) {
        each([&](int key, int) { ++first[static_cast<std::size_t>(key) + 1]; });
        for (std::size_t k = 0; k < n; ++k)
            first[k + 1] += first[k];
        items.resize(static_cast<std::size_t>(first[n]));
        std::vector<int> next(first.begin(), first.end() - 1);
        each([&](int key, int item) {
            items[static_cast<std::size_t>(next[static_cast<std::size_t>(key)]++)] = item;
        });
    }

    std::span<const int> of(std::size_t k) const {
        return std::span<const int>(items).subspan(
            static_cast<std::size_t>(first[k]), static_cast<std::size_t>(first[k + 1] - first[k]));
    }
};

// A layering and its edges over one numbering of their ids, in order of first appearance
// (the layers' ids first), and the id of each number, viewing the text numbered.
struct NumberedGraph {
    IndexLayering layers;
    std::vector<IndexEdge> edges;
    std::vector<std::string_view> ids;
};

// With `numberEdgeEnds` an edge's end that no layer holds gets a number of its own;
// without, an edge with such an end is left out.
NumberedGraph numberGraph(const Layering& layers, const std::vector<GraphEdge>& edges,
                          bool numberEdgeEnds);

}  // namespace coralith
