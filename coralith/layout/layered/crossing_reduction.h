// Orders the nodes inside each layer so that edges between consecutive layers cross less:
// the barycentre heuristic in top-down sweeps.
#pragma once

#include <cstddef>
#include <vector>

#include "coralith/layout/layered/layered_graph.h"

namespace coralith::DiagramLayoutEngine {

// Removes empty layers, then `sweeps` times sorts every layer below the first, stably, by
// the mean position of each node's predecessors (its own position when it has none), ties
// by current position. Every edge into a node counts, whatever the layer of its source.
Layering barycenterOrder(const Layering& layers, const std::vector<GraphEdge>& edges, int sweeps);

// The same on node numbers below `nodeCount`.
IndexLayering barycenterOrder(const IndexLayering& layers, const std::vector<IndexEdge>& edges,
                              std::size_t nodeCount, int sweeps);

// How many pairs of edges cross between consecutive layers of the order (edges within one
// layer, or across more than one, are not counted).
long long layerCrossings(const IndexLayering& order, const std::vector<IndexEdge>& edges,
                         std::size_t nodeCount);

// Goes on from an order that `barycenterOrder` gave: sweeps up the layers (each sorted by
// its successors) and down again (by its predecessors), counting the crossings after each
// sweep, and keeps the order with the fewest. Stops after `rounds` rounds or once a round
// finds no better order. Never returns an order with more crossings than it was given.
IndexLayering fewerCrossings(IndexLayering order, const std::vector<IndexEdge>& edges,
                             std::size_t nodeCount, int rounds);

}  // namespace coralith::DiagramLayoutEngine
