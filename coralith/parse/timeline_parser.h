// Reads the body of a timeline: a title, sections and period lines such as
// "2021 : Founded : First hire", continued by lines that begin with ":".
#pragma once

#include <optional>

#include "coralith/model/schedule_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when the body holds no period.
std::optional<Timeline> parseTimeline(const BodyLines& body);

}  // namespace coralith::MermaidParser
