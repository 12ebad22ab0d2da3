#include "coralith/parse/architecture_parser.h"

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

struct Declaration {
    std::string id;
    std::string icon;
    std::string label;
    std::optional<std::string> group;
};

// The text between the first `open` and the first `close`, when that close follows the open.
std::optional<std::string_view> firstBracketed(std::string_view text, char open, char close) {
    const std::size_t o = text.find(open);
    const std::size_t c = text.find(close);
    if (o == std::string_view::npos || c == std::string_view::npos || c <= o) {
        return std::nullopt;
    }
    return text.substr(o + 1, c - o - 1);
}

// The text after the declaration keyword: "db(database)[Database] in api". More than one
// blank may stand between the keyword and the id, as between any other two words.
Declaration archNode(std::string_view text) {
    text = trimmed(text);
    Declaration node;
    node.id = std::string(text.substr(0, text.find_first_of(" ([")));
    if (const auto icon = firstBracketed(text, '(', ')')) {
        node.icon = std::string(trimmed(*icon));
    }
    if (const auto label = firstBracketed(text, '[', ']')) {
        node.label = std::string(trimmedOfQuotes(*label));
    }
    if (node.label.empty()) {
        node.label = node.id;
    }
    if (const std::size_t in = text.find(" in "); in != std::string_view::npos) {
        std::string_view group = trimmed(text.substr(in + 4));
        group = group.substr(0, group.find_first_of(" [("));
        if (!group.empty()) {
            node.group = std::string(group);
        }
    }
    return node;
}

std::optional<ArchitectureDiagram::Side> sideOf(std::string_view letter) {
    return fromRaw<ArchitectureDiagram::Side>(base::text::uppercased(letter));
}

// The end of an edge as written, without a "{group}" after its id: the edge then joins the
// group around that service, and is drawn from the service itself.
std::string_view withoutGroupMark(std::string_view end) {
    if (const std::size_t mark = end.find("{group}"); mark != std::string_view::npos) {
        return trimmed(end.substr(0, mark));
    }
    return end;
}

std::optional<ArchitectureDiagram::Edge> archEdge(std::string_view written) {
    // A labelled line, "a:R -[text]- L:b", reads as "a:R -- L:b" with its label.
    std::string line(written);
    std::string label;
    if (const std::size_t open = line.find("-["); open != std::string::npos) {
        if (const std::size_t close = line.find("]-", open + 2); close != std::string::npos) {
            label = std::string(
                trimmedOfQuotes(std::string_view(line).substr(open + 2, close - open - 2)));
            line.replace(open, close + 2 - open, "--");
        }
    }
    if (!contains(line, "--")) {
        return std::nullopt;
    }
    const bool arrow = contains(line, ">") || contains(line, "<");
    const std::vector<std::string_view> pieces = splitKeepingEmpty(line, "--");
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::string_view left = trimmedOf(pieces[0], " <>");
    const std::string_view right = trimmedOf(pieces[1], " <>");
    if (left.empty() || right.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string_view> leftParts = splitOnceOmittingEmpty(left, ':');
    const std::vector<std::string_view> rightParts = splitOnceOmittingEmpty(right, ':');
    if (leftParts.empty() || rightParts.empty()) {
        return std::nullopt;
    }
    ArchitectureDiagram::Edge edge;
    edge.arrow = arrow;
    edge.arrowAtFrom = contains(pieces[0], "<");
    edge.arrowAtTo = contains(pieces[1], ">");
    edge.label = std::move(label);
    edge.from = std::string(withoutGroupMark(trimmed(leftParts[0])));
    if (leftParts.size() == 2) {
        edge.fromSide = sideOf(trimmed(leftParts[1]));
    }
    if (rightParts.size() == 1) {
        edge.to = std::string(withoutGroupMark(trimmed(rightParts[0])));
    } else {
        edge.toSide = sideOf(trimmed(rightParts[0]));
        edge.to = std::string(withoutGroupMark(trimmed(rightParts[1])));
    }
    if (edge.from.empty() || edge.to.empty()) {
        return std::nullopt;
    }
    return edge;
}

}  // namespace

std::optional<ArchitectureDiagram> parseArchitecture(const BodyLines& body) {
    ArchitectureDiagram diagram;
    for (const std::string& line : body) {
        const std::string_view text = line;
        if (startsWith(text, "group ")) {
            Declaration node = archNode(text.substr(6));
            if (!node.id.empty()) {
                diagram.groups.push_back({std::move(node.id), std::move(node.icon),
                                          std::move(node.label), std::move(node.group)});
            }
        } else if (startsWith(text, "service ")) {
            Declaration node = archNode(text.substr(8));
            if (!node.id.empty()) {
                diagram.services.push_back({std::move(node.id), std::move(node.icon),
                                            std::move(node.label), std::move(node.group), false});
            }
        } else if (startsWith(text, "junction ")) {
            Declaration node = archNode(text.substr(9));
            if (!node.id.empty()) {
                diagram.services.push_back(
                    {std::move(node.id), "", "", std::move(node.group), true});
            }
        } else if (auto edge = archEdge(text)) {
            diagram.edges.push_back(std::move(*edge));
        }
    }
    if (diagram.services.empty()) {
        return std::nullopt;
    }
    return diagram;
}

}  // namespace coralith::MermaidParser
