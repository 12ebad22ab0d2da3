// Reads the body of a Venn diagram: "set A[Alpha]:3" lines and "union A, B [Both]" or
// "intersection A, B [Both]" lines; style lines and anything else are ignored.
#pragma once

#include <optional>

#include "coralith/model/venn_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result without a set, or with more than eight.
std::optional<VennDiagram> parseVenn(const BodyLines& body);

}  // namespace coralith::MermaidParser
