// The first two layered stages: set aside the edges that close cycles, then give every
// node a layer such that each remaining edge points downwards, with short edges.
#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "coralith/layout/layered/layered_graph.h"

namespace coralith::DiagramLayoutEngine {

// Indices of the edges that close a cycle, found by a depth-first search started from each
// id in order and following each node's edges in input order. Callers leave these edges out
// of the layering (they are not reversed). Works without recursion, so chains of any length
// are safe.
std::set<std::size_t> backEdgeIndices(const std::vector<std::string>& ids,
                                      const std::vector<GraphEdge>& edges);

// The layer of every distinct id: longest-path layers refined by network simplex per
// connected component, each component starting at layer 0. Edges naming ids outside `ids`
// and self-loops take no part. Expects acyclic edges; on cyclic input the longest-path
// start is bounded and the simplex keeps it whenever it cannot finish.
std::unordered_map<std::string, int> assignLayers(const std::vector<std::string>& ids,
                                                  const std::vector<GraphEdge>& edges);

// Both stages together, as every layered layout starts: the edges that close cycles, the
// layer of every id, and the ids of each layer in input order (an id listed twice is
// placed once).
struct LayerAssignment {
    std::set<std::size_t> backEdges;
    std::unordered_map<std::string, int> layerOf;
    Layering layers;
};
LayerAssignment layerGraph(const std::vector<std::string>& ids,
                           const std::vector<GraphEdge>& edges);

// The same stages for a caller holding its ids and edges as text it keeps: the layers hold
// positions in `ids` (an id listed twice by its first position).
using IdEdge = std::pair<std::string_view, std::string_view>;
struct PositionLayering {
    std::set<std::size_t> backEdges;
    IndexLayering layers;
    std::vector<int> sameAs;  // per position: the first position of its id
    // Per edge: the positions of its ends, -1 for an id that `ids` does not hold.
    std::vector<IndexEdge> edgeEnds;
};
PositionLayering layerPositions(std::span<const std::string_view> ids,
                                std::span<const IdEdge> edges);

// The length of the longest path reaching each id (0 for sources), by relaxation passes
// bounded by the number of ids.
std::unordered_map<std::string, int> longestPathLayers(const std::vector<std::string>& ids,
                                                       const std::vector<GraphEdge>& edges);

}  // namespace coralith::DiagramLayoutEngine
