// Feeds arbitrary bytes to the parser entry and the diagnosis: neither may crash, hang or
// accept what the limits refuse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coralith;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const auto diagram = MermaidParser::parse(source);
    const auto diagnostics = MermaidParser::diagnose(source);
    if (diagram.has_value() != diagnostics.empty() || diagnostics.size() > 1) {
        std::abort();  // the diagnosis must agree with the parse
    }
    if (diagram) {
        if (const auto* flowchart = std::get_if<Flowchart>(&*diagram);
            flowchart && flowchart->edges.size() > MermaidParser::maxEdges) {
            std::abort();
        }
        if (const auto* radar = std::get_if<RadarChart>(&*diagram);
            radar && radar->axes.size() * radar->curves.size() > MermaidParser::maxRadarValues) {
            std::abort();
        }
        (void)std::hash<MermaidDiagram>{}(*diagram);
        if (!(*diagram == *diagram)) {
            std::abort();
        }
    }
    (void)MermaidParser::parseWithMetadata(source);
    return 0;
}
