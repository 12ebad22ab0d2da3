#include "coralith/parse/timeline_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace coralith::MermaidParser {

using namespace coralith::parsing;

namespace {

// The pieces of a line cut at the colons that part a period from its events and the events
// from each other: a colon opening the line, or one with a space or the line's end after it.
// A colon inside a word stays in its text, as in a time of day ("09:30") or an address.
std::vector<std::string_view> timelinePieces(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool parts = line[i] == ':' && (i == 0 || i + 1 == line.size() ||
                                              line[i + 1] == ' ' || line[i + 1] == '\t');
        if (parts) {
            pieces.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

}  // namespace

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
        for (const std::string_view piece : timelinePieces(line)) {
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
