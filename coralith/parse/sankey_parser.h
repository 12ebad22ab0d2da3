// Reads the body of a sankey diagram: comma-separated rows of source, target and value, with
// fields that may be quoted ("Solar, thermal",Grid,7).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coralith/model/sankey_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no row was accepted.
std::optional<SankeyDiagram> parseSankey(const BodyLines& body);

// The fields of one row: commas outside double quotes separate, quotes are dropped and two
// double quotes inside quotes stand for one. At least one field; none is trimmed.
std::vector<std::string> sankeyCSVFields(std::string_view line);

}  // namespace coralith::MermaidParser
