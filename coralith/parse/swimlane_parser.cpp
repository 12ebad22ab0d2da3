#include "coralith/parse/swimlane_parser.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "coralith/parse/flowchart_parser.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

struct Arrow {
    std::string_view text;
    bool dashed;
};
// The link operators; where two begin at one place, the first listed is read.
constexpr std::array<Arrow, 4> arrows{
    {{"-.->", true}, {"==>", false}, {"-->", false}, {"---", false}}};

Flowchart::Direction headerDirection(std::string_view header) {
    const std::vector<std::string_view> pieces = words(header);
    if (pieces.size() < 2) {
        return Flowchart::Direction::leftRight;
    }
    const std::string_view word = pieces[1] == "TB" ? std::string_view("TD") : pieces[1];
    return fromRaw<Flowchart::Direction>(word).value_or(Flowchart::Direction::leftRight);
}

// The arrow that comes first in the text, with its place.
std::optional<std::pair<const Arrow*, std::size_t>> firstArrow(std::string_view text) {
    std::optional<std::pair<const Arrow*, std::size_t>> first;
    for (const Arrow& candidate : arrows) {
        const std::size_t at = text.find(candidate.text);
        if (at != std::string_view::npos && (!first || at < first->second)) {
            first = std::pair{&candidate, at};
        }
    }
    return first;
}

class SwimlaneReader {
  public:
    void lane(std::string_view rest) {
        std::string_view id = rest;
        std::string_view label = rest;
        const std::size_t open = rest.find('[');
        const std::size_t close = rest.rfind(']');
        if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
            id = trimmed(rest.substr(0, open));
            label = trimmedOf(rest.substr(open + 1, close - open - 1), "\"");
        }
        if (id.empty()) {
            return;
        }
        diagram_.lanes.push_back({std::string(id), std::string(label)});
        current_ = std::string(id);
    }

    void endLane() { current_.reset(); }

    // True when the line was an edge with two node tokens. A chain, "a --> b --> c", links
    // each node to the next.
    bool edge(std::string_view line) {
        auto arrow = firstArrow(line);
        if (!arrow) {
            return false;
        }
        auto from = ensureNode(trimmed(line.substr(0, arrow->second)));
        if (!from) {
            return false;
        }
        bool linked = false;
        std::string_view rest = line.substr(arrow->second);
        while (arrow) {
            const std::string_view after = trimmed(rest.substr(arrow->first->text.size()));
            std::optional<std::string> label;
            std::string_view remainder = after;
            if (startsWith(after, "|")) {
                if (const std::size_t bar = after.find('|', 1); bar != std::string_view::npos) {
                    label = std::string(after.substr(1, bar - 1));
                    remainder = trimmed(after.substr(bar + 1));
                }
            }
            const auto next = firstArrow(remainder);
            const auto to =
                ensureNode(next ? trimmed(remainder.substr(0, next->second)) : remainder);
            if (!to) {
                return linked;
            }
            diagram_.edges.push_back({*from, *to, std::move(label), arrow->first->dashed});
            linked = true;
            from = to;
            arrow = next;
            if (next) {
                rest = remainder.substr(next->second);
            }
        }
        return linked;
    }

    void node(std::string_view line) {
        if (current_) {
            ensureNode(line);
        }
    }

    std::optional<SwimlaneDiagram> finish(Flowchart::Direction direction) && {
        if (diagram_.lanes.empty() || diagram_.nodes.empty()) {
            return std::nullopt;
        }
        diagram_.direction = direction;
        return std::move(diagram_);
    }

  private:
    std::optional<std::string> ensureNode(std::string_view token) {
        const auto parsed = parseNodeToken(token);
        if (!parsed) {
            return std::nullopt;
        }
        const std::string key = keyOf(parsed->id);
        const auto existing = nodeIndex_.find(key);
        if (existing == nodeIndex_.end()) {
            std::string laneID = current_                 ? *current_
                                 : diagram_.lanes.empty() ? std::string("lane0")
                                                          : diagram_.lanes.front().id;
            nodeIndex_.emplace(key, diagram_.nodes.size());
            diagram_.nodes.push_back({parsed->id, parsed->label, parsed->shape, std::move(laneID)});
        } else if (!sameKey(parsed->label, parsed->id)) {
            // A caption updates the node; a bare mention changes nothing, not even the shape.
            SwimlaneDiagram::Node& node = diagram_.nodes[existing->second];
            node.label = parsed->label;
            node.shape = parsed->shape;
        }
        return parsed->id;
    }

    SwimlaneDiagram diagram_;
    std::map<std::string, std::size_t> nodeIndex_;  // node key to its place in the list
    std::optional<std::string> current_;
};

}  // namespace

std::optional<SwimlaneDiagram> parseSwimlane(std::string_view header, const BodyLines& body) {
    SwimlaneReader reader;
    for (const std::string& rawLine : body) {
        const std::string_view line = rawLine;
        if (startsWith(line, "subgraph ")) {
            reader.lane(trimmed(line.substr(9)));
        } else if (line == "end") {
            reader.endLane();
        } else if (startsWith(line, "accTitle") || startsWith(line, "accDescr")) {
            continue;
        } else if (!reader.edge(line)) {
            reader.node(line);
        }
    }
    return std::move(reader).finish(headerDirection(header));
}

}  // namespace coralith::MermaidParser
