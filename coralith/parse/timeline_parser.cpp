#include "coralith/parse/timeline_parser.h"

#include <algorithm>

namespace coralith::MermaidParser {

using namespace coralith::parsing;

std::optional<Timeline> parseTimeline(const BodyLines& body) {
    Timeline timeline;
    UniqueNames sections;
    std::string currentSection;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "title ")) {
            timeline.title = std::string(trimmed(line.substr(6)));
            continue;
        }
        if (startsWith(line, "section ")) {
            const std::string name(trimmed(line.substr(8)));
            if (!name.empty()) {
                currentSection = name;
                sections.add(name);
            }
            continue;
        }
        std::vector<std::string> pieces;
        for (const std::string_view piece : splitKeepingEmpty(line, ":")) {
            pieces.emplace_back(trimmed(piece));
        }
        if (startsWith(line, ":")) {
            if (timeline.periods.empty()) {
                continue;  // a continuation before any period
            }
            for (std::string& piece : pieces) {
                if (!piece.empty()) {
                    timeline.periods.back().events.push_back(std::move(piece));
                }
            }
        } else if (!pieces.front().empty()) {
            Timeline::Period period{pieces.front(), currentSection, {}};
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                if (!pieces[i].empty()) {
                    period.events.push_back(std::move(pieces[i]));
                }
            }
            timeline.periods.push_back(std::move(period));
        }
    }
    if (timeline.periods.empty()) {
        return std::nullopt;
    }
    timeline.sections = std::move(sections).take();
    return timeline;
}

}  // namespace coralith::MermaidParser
