// Reads the body of a Cynefin diagram: domain lines ("complex"), quoted items under them,
// transitions such as "chaotic --> complex : stabilise" and a title.
#pragma once

#include <optional>

#include "coralith/model/cynefin_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when the body names no domain and holds no transition.
std::optional<CynefinDiagram> parseCynefin(const BodyLines& body);

}  // namespace coralith::MermaidParser
