// The long form of the alternative text: flowcharts and state machines walked step by step,
// entity-relationship diagrams entity by entity and relation by relation, sequence diagrams
// message by message, in English. Every other kind, and a diagram with nothing to walk,
// gets the summary sentence. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "coralith/model/mermaid_diagram.h"
#include "coralith/parse/diagram_metadata.h"

namespace coralith::MermaidAltText {

std::string narrate(const MermaidDiagram& diagram);
// The heading and description sentences of describe(), then the narration.
std::string narrate(const MermaidDiagram& diagram, const DiagramMetadata& metadata);
// Absent when the text is over the parser's size limit or does not parse.
std::optional<std::string> narrate(std::string_view source);

}  // namespace coralith::MermaidAltText
