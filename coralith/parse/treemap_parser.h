// Reads a treemap from its whole text: one named entry per line ("Leaf: 5"), nested by
// indentation; a parent's value is the sum of its children's.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/hierarchy_records.h"

namespace coralith::MermaidParser {

// `source` is the whole diagram text, header line included. No result without an entry or
// when the root's total is not above 0.
std::optional<Treemap> parseTreemap(std::string_view source);

}  // namespace coralith::MermaidParser
