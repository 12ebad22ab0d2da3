// Cross-axis centres of an ordered layered graph: nodes of one layer keep their order and
// a minimum gap, and long edges run as straight as possible.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "coralith/layout/layered/layered_graph.h"

namespace coralith::DiagramLayoutEngine {

using CenterMap = std::unordered_map<std::string, double>;
using BreadthMap = std::unordered_map<std::string, double>;

// The Brandes–Köpf method: four vertical alignments (up/down × left/right), each compacted,
// aligned to the narrowest and combined by the mean of the two median candidates. Returns a
// relative centre for every id of `layers` (the caller shifts them). Each of the four
// placements, and so their combination, keeps the order of every layer and at least
// `minGap` between the facing sides of neighbours. Segments between two dummies win
// alignment conflicts. A missing breadth counts as 0.
CenterMap brandesKoepfX(const Layering& layers, const std::vector<GraphEdge>& segments,
                        const BreadthMap& breadth, const std::unordered_set<std::string>& dummies,
                        double minGap);

// The same on node numbers below `breadth.size()`: `breadth` and `dummy` hold an entry per
// number, and so does the result (0 for a number in no layer).
std::vector<double> brandesKoepfX(const IndexLayering& layers,
                                  const std::vector<IndexEdge>& segments,
                                  const std::vector<double>& breadth,
                                  const std::vector<char>& dummy, double minGap);

// Moves nodes with a single predecessor (downward passes) or a single successor (upward
// passes) towards that neighbour's centre as far as the room between their layer neighbours
// allows; three rounds. Never reorders a layer.
void straightenChains(const Layering& layers, const std::vector<GraphEdge>& segments,
                      const BreadthMap& breadth, double minGap, CenterMap& center);

// The same on node numbers below `breadth.size()`, with a centre for every number.
void straightenChains(const IndexLayering& layers, const std::vector<IndexEdge>& segments,
                      const std::vector<double>& breadth, double minGap,
                      std::vector<double>& center);

}  // namespace coralith::DiagramLayoutEngine
