// Reads the body of a C4 diagram: element macros such as "Person(alias, Label, Description)",
// relation macros such as "Rel(from, to, Label, Technology)", a title and the cards a row
// may hold ("UpdateLayoutConfig($c4ShapeInRow=3)"); boundaries, deployment nodes and style
// macros are read past.
#pragma once

#include <optional>

#include "coralith/model/c4_diagram.h"
#include "coralith/parse/left_out.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no element was declared.
std::optional<C4Diagram> parseC4(const BodyLines& body);

// The lines that open boundaries and deployment nodes, the styles and tags, and a layout
// configuration that arranges boundaries: all read past.
std::vector<LeftOutLine> c4LeftOut(const BodyLines& body);

}  // namespace coralith::MermaidParser
