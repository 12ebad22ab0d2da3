// Reads the body of an event modeling diagram: frame lines such as "tf 01 ui Cart Screen".
#pragma once

#include <optional>

#include "coralith/model/event_modeling_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no frame line was accepted.
std::optional<EventModelingDiagram> parseEventModeling(const BodyLines& body);

}  // namespace coralith::MermaidParser
