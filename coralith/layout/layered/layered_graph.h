// The vocabulary shared by the layered stages: node ids are text, an edge is an
// unlabelled (from id, to id) pair whose position in its list is its edge index, and a
// layering is an ordered list of layers (layer 0 first), each an ordered list of ids.
#pragma once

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
