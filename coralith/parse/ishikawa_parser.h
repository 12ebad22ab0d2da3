// Reads an ishikawa diagram from its whole text: the first content line is the problem, the
// lines after it causes or, when indented deeper than the first cause, sub-causes.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/ishikawa_diagram.h"

namespace coralith::MermaidParser {

// `source` is the whole diagram text, header line included. No result without a problem
// and at least one cause.
std::optional<IshikawaDiagram> parseIshikawa(std::string_view source);

}  // namespace coralith::MermaidParser
