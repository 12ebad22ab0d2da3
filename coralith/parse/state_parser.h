// Reads the body of a "stateDiagram" text: states, transitions, pseudo-states and
// composite states nested up to 32 deep.
#pragma once

#include <cstddef>
#include <optional>

#include "coralith/model/state_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// Composite states may nest this deep; deeper texts give no diagram.
inline constexpr std::size_t maxStateNesting = 32;

// No result when the top level holds no state or composites nest too deeply.
std::optional<StateDiagram> parseState(const BodyLines& body);

}  // namespace coralith::MermaidParser
