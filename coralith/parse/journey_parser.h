// Reads the body of a user journey: a title, sections and task lines such as
// "Buy ticket: 5: Me, Cat" (label, score from 1 to 5, actors).
#pragma once

#include <optional>

#include "coralith/model/schedule_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when the body holds no task line.
std::optional<UserJourney> parseJourney(const BodyLines& body);

}  // namespace coralith::MermaidParser
