// Writes a flowchart, whatever its source, as Graphviz DOT text that `dot` reads: always a
// digraph named G, nodes outside clusters, cluster blocks nested as the chart nests its
// subgraphs, then every edge at top level. The same chart always gives the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "coralith/model/flowchart.h"
#include "coralith/model/mermaid_diagram.h"

namespace coralith::DOTExporter {

std::string exportDOT(const Flowchart& chart);
// Text for the flowchart case only.
std::optional<std::string> exportDOT(const MermaidDiagram& diagram);

// A bare identifier when the text is one ("_", letters and numbers, not starting with a
// number, not a DOT keyword), else a quoted string.
std::string ident(std::string_view text);
// Always quoted: every backslash doubled, `"` and line feeds escaped, so the reader gets the
// text back. A backslash followed by "n", "l" or "r" still reads back as a line break, as a
// DOT label does.
std::string quoted(std::string_view text);

}  // namespace coralith::DOTExporter
