// The front door of the diagram engine: the Mermaid text of one diagram to a MermaidDiagram,
// or to nothing. The text is checked against the limits, stripped of its metadata, and
// handed by its header keyword to the kind's parser. Failure is an absent result; why it
// failed is the job of diagnose() (parse_diagnostic.h). Pure: safe on any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "coralith/model/mermaid_diagram.h"
#include "coralith/parse/diagram_metadata.h"

namespace coralith::MermaidParser {

// The largest accepted text, in user-perceived characters; exactly this many are accepted.
inline constexpr std::size_t maxTextSize = 50000;
// The largest accepted number of edges of a flowchart.
inline constexpr std::size_t maxEdges = 500;
// The largest accepted number of values of a radar chart (axes × curves): one value per
// axis and curve is built, so a short text could otherwise ask for hundreds of millions.
inline constexpr std::size_t maxRadarValues = 100000;

std::optional<MermaidDiagram> parse(std::string_view source);

struct DiagramWithMetadata {
    MermaidDiagram diagram;
    DiagramMetadata metadata;
};
// The diagram together with the metadata found in the text; never metadata alone.
std::optional<DiagramWithMetadata> parseWithMetadata(std::string_view source);

}  // namespace coralith::MermaidParser
