// Reads the body of a radar chart: axis lines ("axis A["Alpha"], B, C"), curve lines
// ("curve c1["Team"]{A: 5, 3}") and the max, min and ticks options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coralith/model/chart_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result without an axis and a curve, nor when axes × curves passes maxRadarValues.
std::optional<RadarChart> parseRadar(const BodyLines& body);

// Cuts the text at the separators that stand outside brackets and braces; pieces keep their
// white space, and a last piece of nothing but white space is dropped.
std::vector<std::string> splitTopLevel(std::string_view text, char separator);

}  // namespace coralith::MermaidParser

namespace coralith::parsing {

struct RadarExtent {
    std::uint64_t axes = 0;
    std::uint64_t curves = 0;

    std::uint64_t values() const { return axes * curves; }
};

// How many axes and curves the body describes, without building their values.
RadarExtent radarExtent(const MermaidParser::BodyLines& body);

}  // namespace coralith::parsing
