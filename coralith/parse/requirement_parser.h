// Reads the body of a requirement diagram: blocks such as
// "functionalRequirement login { id: 1.1 }" or "element app { type: service }", and
// relations such as "app - satisfies -> login" or "login <- verifies - test".
#pragma once

#include <optional>

#include "coralith/model/requirement_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when the body holds neither a requirement nor an element.
std::optional<RequirementDiagram> parseRequirement(const BodyLines& body);

}  // namespace coralith::MermaidParser
