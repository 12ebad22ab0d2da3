// Reads a `Wendril` workflow into a flowchart: one node per step, shaped by its kind and
// labelled by its name, label, model or referenced sub-workflow, and one edge per
// connection, labelled from its condition or attributes. Everything else the language
// says (goals, variables, styles, other fields) is read over and dropped.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/flowchart.h"

namespace coralith::WendrilParser {

// Top-down, no subgraphs. Nothing for more than 50,000 characters, no "workflow" header,
// no step at all, or a 501st edge.
std::optional<Flowchart> parse(std::string_view source);

}  // namespace coralith::WendrilParser
