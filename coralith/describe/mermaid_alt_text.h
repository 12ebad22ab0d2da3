// Short English descriptions of diagrams for screen readers: the kind, how many main
// elements it has and the names of up to six of them, optionally preceded by the author's
// accessible title and description. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "coralith/model/mermaid_diagram.h"
#include "coralith/parse/diagram_metadata.h"

namespace coralith::MermaidAltText {

// The diagram sentence alone, from the record; never empty.
std::string describe(const MermaidDiagram& diagram);
// The heading (accessible title, else the front-matter title) and the accessible
// description, each ended with a full stop, then the diagram sentence, joined by spaces.
std::string describe(const MermaidDiagram& diagram, const DiagramMetadata& metadata);
// Absent when the text is over the parser's size limit or does not parse.
std::optional<std::string> describe(std::string_view source);

}  // namespace coralith::MermaidAltText
