// Reads a swimlane diagram: the direction word of the header line, lanes opened by
// "subgraph Sales [Sales team]" and closed by "end", flowchart node tokens and the arrows
// "-.->", "==>", "-->" and "---".
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/swimlane_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no lane or no node was read.
std::optional<SwimlaneDiagram> parseSwimlane(std::string_view header, const BodyLines& body);

}  // namespace coralith::MermaidParser
