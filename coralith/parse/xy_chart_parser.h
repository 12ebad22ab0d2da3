// Reads the body of an XY chart: a title, the x axis as categories ("x-axis Month [Jan,
// Feb]") or a caption, the y axis with an optional range ("y-axis Revenue 0 --> 5000"), and
// bar and line series ("bar [10, 20, 30]").
#pragma once

#include <optional>

#include "coralith/model/chart_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result without a series that holds at least one number.
std::optional<XYChart> parseXYChart(const BodyLines& body);

}  // namespace coralith::MermaidParser
