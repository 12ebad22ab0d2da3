// Reads the body of an "erDiagram" text: entity blocks with attribute lines, and relations
// written with crow's-foot cardinality marks.
#pragma once

#include <optional>

#include "coralith/model/er_diagram.h"
#include "coralith/parse/left_out.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no entity is named.
std::optional<ERDiagram> parseER(const BodyLines& body);

// The attribute lines whose quoted comments the reading passes over.
std::vector<LeftOutLine> erLeftOut(const BodyLines& body);

}  // namespace coralith::MermaidParser
