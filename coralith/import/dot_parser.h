// Reads the part of Graphviz DOT that a flowchart can show: nodes with "label" and
// "shape", edges and edge chains with "label", "style" and "dir", default statements
// scoped to their body, subgraphs as edge operands, clusters as titled subgraphs, and the
// top-level "rankdir". Other attributes and ports are read and dropped.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/flowchart.h"

namespace coralith::DOTParser {

// No chart for more than 50,000 characters, no "graph"/"digraph" header, an unclosed or
// trailed body, more than 400 nested bodies, more than 500 edges or no node. Cluster ids
// are not nodes, though an edge may end at one.
std::optional<Flowchart> parse(std::string_view text);

}  // namespace coralith::DOTParser
