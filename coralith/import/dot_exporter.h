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
// number, not a DOT keyword), else a quoted string with every backslash doubled and `"`
// escaped; line feeds stay as they are, since an id reads no line breaks.
std::string ident(std::string_view text);
// A label, always quoted: every backslash doubled, `"` escaped and a line feed written as
// backslash-n, so the reader gets exactly the text back.
std::string quoted(std::string_view text);

}  // namespace coralith::DOTExporter
