#include "coralith/parse/event_modeling_parser.h"

#include <algorithm>

#include "base/regex.h"
#include "base/text.h"

namespace coralith::MermaidParser {

using namespace coralith::parsing;

std::optional<EventModelingDiagram> parseEventModeling(const BodyLines& body) {
    // Double-bracketed annotations, "[[Cart]]", are not part of the entity.
    static const base::Regex annotation(R"(\[\[[^\]]*\]\])");
    EventModelingDiagram diagram;
    for (const std::string& rawLine : body) {
        std::string_view line = rawLine;
        line = line.substr(0, line.find('{'));  // a data block after the frame is dropped
        const std::string cleaned = annotation.replaceAll(line, "");
        const std::vector<std::string_view> parts = words(cleaned);
        const bool reset = parts.size() >= 1 && (parts[0] == "rf" || parts[0] == "resetframe");
        if (parts.size() < 4 || (parts[0] != "tf" && parts[0] != "timeframe" && !reset)) {
            continue;
        }
        const auto timeframe = integerValue(parts[1]);
        const auto kind = EventModelingDiagram::kindFromToken(parts[2]);
        if (!timeframe || !kind) {
            continue;
        }
        std::vector<std::string> entityWords(parts.begin() + 3, parts.end());
        const std::string entity(trimmed(base::text::join(entityWords, " ")));
        if (entity.empty()) {
            continue;
        }
        diagram.frames.push_back({*timeframe, *kind, entity, reset});
    }
    if (diagram.frames.empty()) {
        return std::nullopt;
    }
    std::stable_sort(diagram.frames.begin(), diagram.frames.end(),
                     [](const auto& a, const auto& b) { return a.timeframe < b.timeframe; });
    return diagram;
}

}  // namespace coralith::MermaidParser
