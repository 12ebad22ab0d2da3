// Reads the body of an architecture diagram: "group", "service" and "junction" declarations
// and edges such as "api:R --> L:db".
#pragma once

#include <optional>

#include "coralith/model/architecture_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no service or junction was declared.
std::optional<ArchitectureDiagram> parseArchitecture(const BodyLines& body);

}  // namespace coralith::MermaidParser
