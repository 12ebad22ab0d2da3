// Reads the body of a radar chart: axis lines ("axis A["Alpha"], B, C"), curve lines
// ("curve c1["Team"]{A: 5, 3}") and the max, min and ticks options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coralith/model/chart_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result without an axis and a curve.
std::optional<RadarChart> parseRadar(const BodyLines& body);

// Cuts the text at the separators that stand outside brackets and braces; pieces keep their
// white space, and a last piece of nothing but white space is dropped.
std::vector<std::string> splitTopLevel(std::string_view text, char separator);

}  // namespace coralith::MermaidParser
