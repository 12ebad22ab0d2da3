// Reads the body of a Wardley map: components and anchors ("component Kettle [0.43, 0.35]
// (build) (inertia)"), links ("A -> B", "A +> B"), evolve arrows ("evolve Kettle 0.8"),
// notes and a title.
#pragma once

#include <optional>

#include "coralith/model/wardley_map.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result without a component.
std::optional<WardleyMap> parseWardley(const BodyLines& body);

}  // namespace coralith::MermaidParser
