#include "coralith/parse/cynefin_parser.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

std::optional<CynefinDiagram::Transition> transition(std::string_view line) {
    const std::vector<std::string_view> pieces = splitKeepingEmpty(line, "-->");
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto from = fromRaw<CynefinDiagram::Domain>(trimmed(pieces[0]));
    if (!from) {
        return std::nullopt;
    }
    std::string_view target = trimmed(pieces[1]);
    std::optional<std::string> label;
    if (const std::size_t colon = pieces[1].find(':'); colon != std::string_view::npos) {
        target = trimmed(pieces[1].substr(0, colon));
        label = std::string(trimmedOf(trimmed(pieces[1].substr(colon + 1)), "\""));
    }
    const auto to = fromRaw<CynefinDiagram::Domain>(target);
    if (!to) {
        return std::nullopt;
    }
    return CynefinDiagram::Transition{*from, *to, std::move(label)};
}

}  // namespace

std::optional<CynefinDiagram> parseCynefin(const BodyLines& body) {
    CynefinDiagram diagram;
    std::optional<CynefinDiagram::Domain> current;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "title ")) {
            diagram.title = std::string(trimmed(line.substr(6)));
        } else if (contains(line, "-->")) {
            if (auto found = transition(line)) {
                diagram.transitions.push_back(std::move(*found));
            }
        } else if (const auto domain = fromRaw<CynefinDiagram::Domain>(line)) {
            current = domain;
            diagram.items[*domain];  // a domain line alone is enough for an entry
        } else if (isQuoted(line)) {
            if (current) {
                diagram.items[*current].emplace_back(unquoted(line));
            }
        }
    }
    if (diagram.items.empty() && diagram.transitions.empty()) {
        return std::nullopt;
    }
    return diagram;
}

}  // namespace coralith::MermaidParser
