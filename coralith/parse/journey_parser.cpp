#include "coralith/parse/journey_parser.h"

#include <algorithm>

namespace coralith::MermaidParser {

using namespace coralith::parsing;

std::optional<UserJourney> parseJourney(const BodyLines& body) {
    UserJourney journey;
    UniqueNames sections;
    std::string currentSection;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "title ")) {
            journey.title = std::string(trimmed(line.substr(6)));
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
        const std::vector<std::string_view> parts = splitKeepingEmpty(line, ":");
        if (parts.size() < 2 || trimmed(parts[0]).empty()) {
            continue;
        }
        UserJourney::Task task;
        task.label = std::string(trimmed(parts[0]));
        task.score = std::clamp<std::int64_t>(integerValue(trimmed(parts[1])).value_or(3), 1, 5);
        if (parts.size() >= 3) {
            for (const std::string_view actor : splitOmittingEmpty(parts[2], ",")) {
                if (const std::string_view name = trimmed(actor); !name.empty()) {
                    task.actors.emplace_back(name);
                }
            }
        }
        task.section = currentSection;
        journey.tasks.push_back(std::move(task));
    }
    journey.sections = std::move(sections).take();
    // A journey begun but without tasks yet is drawn with its title and empty sections; only
    // a body that says nothing gives nothing.
    if (journey.tasks.empty() && !journey.title && journey.sections.empty()) {
        return std::nullopt;
    }
    return journey;
}

}  // namespace coralith::MermaidParser
