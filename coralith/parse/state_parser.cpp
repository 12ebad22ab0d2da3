#include "coralith/parse/state_parser.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {
namespace {

namespace text = base::text;
using Node = StateDiagram::Node;
using Kind = StateDiagram::Kind;
using Direction = Flowchart::Direction;

bool isCompositeOpening(std::string_view line) {
    return text::startsWith(line, "state ") && text::endsWith(line, "{");
}

// The deepest nesting of composite openings, counted over every line.
std::size_t nestingDepth(const BodyLines& body) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (const std::string& line : body) {
        if (isCompositeOpening(line)) {
            deepest = std::max(deepest, ++depth);
        } else if (line == "}" && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// The first "direction" line anywhere decides for the whole diagram.
Direction detectStateDirection(const BodyLines& body) {
    for (const std::string& line : body) {
        if (text::startsWith(line, "direction")) {
            const std::string word = text::uppercased(text::trimWhitespace(
                std::string_view(line).substr(std::string_view("direction").size())));
            return fromRaw<Direction>(word).value_or(Direction::topDown);
        }
    }
    return Direction::topDown;
}

struct NameAndLabel {
    std::string name;
    std::string label;
};

// "Name : Label" gives both; without a colon, or with nothing after it, the label is the name.
NameAndLabel stateNameAndLabel(std::string_view declaration) {
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) {
        const std::string trimmed(text::trimWhitespace(declaration));
        return {trimmed, trimmed};
    }
    std::string name(text::trimWhitespace(declaration.substr(0, colon)));
    std::string label(text::trimWhitespace(declaration.substr(colon + 1)));
    if (label.empty()) {
        label = name;
    }
    return {std::move(name), std::move(label)};
}

// Letters, numeric characters and "_" only, at least one.
bool isPlainStateID(std::string_view id) {
    return !id.empty() && parsing::leadingIdentifier(id).size() == id.size();
}

// Reads the scopes of one diagram. Each composite opening reads its inner scope before
// the outer one goes on; the nesting was bounded before reading began.
class StateReader {
  public:
    StateReader(const BodyLines& body, Direction direction) : body_(body), direction_(direction) {}

    StateDiagram readScope(const std::string& scopeID, std::size_t depth) {
        Scope scope;
        while (next_ < body_.size()) {
            const std::string_view line = body_[next_++];
            if (line == "}") {
                break;
            }
            if (isNoteOpening(line)) {
                skipNoteBody();
                continue;
            }
            readLine(scope, scopeID, line, depth);
        }
        // Pseudo-state markers decide the kind last; the labels stay.
        for (const auto& [id, kind] : scope.pseudoKinds) {
            if (const auto found = scope.index.find(id); found != scope.index.end()) {
                scope.nodes[found->second].kind = kind;
            }
        }
        return {direction_, std::move(scope.nodes), std::move(scope.edges)};
    }

  private:
    struct Scope {
        std::vector<Node> nodes;
        std::unordered_map<std::string, std::size_t> index;
        std::vector<StateDiagram::Edge> edges;
        std::vector<std::pair<std::string, Kind::Case>> pseudoKinds;  // in order of marking
    };

    // "note right of S" without a colon opens a note that runs to its "end note" line.
    static bool isNoteOpening(std::string_view line) {
        if (!text::startsWith(line, "note ") && !text::startsWith(line, "Note ")) {
            return false;
        }
        const std::string_view place = text::trimWhitespace(line.substr(5));
        return line.find(':') == std::string_view::npos &&
               (text::startsWith(place, "left of ") || text::startsWith(place, "right of "));
    }

    static bool isNoteClosing(std::string_view line) {
        return text::lowercased(line) == "end note";
    }

    // Passes over the lines of a note up to its closing line; a note never closed covers
    // only its opening line.
    void skipNoteBody() {
        for (std::size_t i = next_; i < body_.size(); ++i) {
            if (isNoteClosing(body_[i])) {
                next_ = i + 1;
                return;
            }
        }
    }

    void readLine(Scope& scope, const std::string& scopeID, std::string_view line,
                  std::size_t depth) {
        if (text::startsWith(line, "direction") || text::startsWith(line, "note") ||
            text::startsWith(line, "Note")) {
            return;
        }
        if (isCompositeOpening(line)) {
            const NameAndLabel declaration =
                stateNameAndLabel(line.substr(6, line.size() - 7));  // between "state " and "{"
            const std::string innerID = "s" + std::to_string(++compositeCounter_) + "_";
            // The nesting check keeps depth within maxStateNesting; the guard only makes
            // the bound explicit here.
            StateDiagram inner = depth < maxStateNesting ? readScope(innerID, depth + 1)
                                                         : StateDiagram{direction_, {}, {}};
            put(scope,
                Node{declaration.name, declaration.label, Kind::composite(std::move(inner))});
            return;
        }
        if (text::startsWith(line, "state ") && line.find("<<") != std::string_view::npos) {
            readPseudoState(scope, line);
            return;
        }
        if (text::startsWith(line, "state ") && line.find(" as ") != std::string_view::npos) {
            const std::size_t as = line.find(" as ");
            const std::string label(
                parsing::trimmedOf(text::trimWhitespace(line.substr(6, as - 6)), "\""));
            const std::string id(text::trimWhitespace(line.substr(as + 4)));
            if (!id.empty()) {
                define(scope, id, label);
            }
            return;
        }
        if (text::startsWith(line, "state ")) {
            const NameAndLabel declaration = stateNameAndLabel(line.substr(6));
            if (!declaration.name.empty()) {
                define(scope, declaration.name, declaration.label);
            }
            return;
        }
        if (const std::size_t arrow = line.find("-->"); arrow != std::string_view::npos) {
            readTransition(scope, scopeID, line.substr(0, arrow), line.substr(arrow + 3));
            return;
        }
        // "S : text" describes the state S, as "state S : text" does.
        if (line.find(':') != std::string_view::npos) {
            const NameAndLabel description = stateNameAndLabel(line);
            if (isPlainStateID(description.name) && description.name != "accTitle" &&
                description.name != "accDescr") {
                define(scope, description.name, description.label);
            }
            return;
        }
        const std::string_view id = text::trimWhitespace(line);
        if (isPlainStateID(id) && !scope.index.contains(std::string(id))) {
            add(scope, Node{std::string(id), std::string(id), Kind{}});
        }
    }

    void readPseudoState(Scope& scope, std::string_view line) {
        const std::size_t marks = line.find("<<");
        const std::string name(text::trimWhitespace(line.substr(6, marks - 6)));
        const std::string_view marker = line.substr(marks);
        Kind::Case kind;
        if (marker.find("choice") != std::string_view::npos) {
            kind = Kind::Case::choice;
        } else if (marker.find("fork") != std::string_view::npos) {
            kind = Kind::Case::fork;
        } else if (marker.find("join") != std::string_view::npos) {
            kind = Kind::Case::join;
        } else {
            return;
        }
        if (name.empty()) {
            return;
        }
        scope.pseudoKinds.emplace_back(name, kind);
        if (const auto found = scope.index.find(name); found == scope.index.end()) {
            add(scope, Node{name, name, Kind{kind}});
        } else if (Node& existing = scope.nodes[found->second]; existing.label == existing.id) {
            existing = Node{name, name, Kind{kind}};
        }
    }

    void readTransition(Scope& scope, const std::string& scopeID, std::string_view sourceText,
                        std::string_view afterArrow) {
        std::string_view targetText = afterArrow;
        std::optional<std::string> label;
        if (const std::size_t colon = afterArrow.find(':'); colon != std::string_view::npos) {
            targetText = afterArrow.substr(0, colon);
            label = std::string(text::trimWhitespace(afterArrow.substr(colon + 1)));
        }
        // A line with an unreadable endpoint is skipped as a whole, registering nothing.
        if (!isEndpoint(sourceText) || !isEndpoint(targetText)) {
            return;
        }
        const std::string from = endpoint(scope, scopeID, sourceText, true);
        const std::string to = endpoint(scope, scopeID, targetText, false);
        scope.edges.push_back({from, to, std::move(label)});
    }

    static bool isEndpoint(std::string_view endpointText) {
        const std::string_view trimmed = text::trimWhitespace(endpointText);
        return trimmed == "[*]" || isPlainStateID(trimmed);
    }

    // The state an endpoint names, registered when new; "[*]" is the scope's start (as a
    // source) or end (as a target).
    std::string endpoint(Scope& scope, const std::string& scopeID, std::string_view endpointText,
                         bool isSource) {
        const std::string_view trimmed = text::trimWhitespace(endpointText);
        if (trimmed == "[*]") {
            std::string id = scopeID + (isSource ? "__start" : "__end");
            if (!scope.index.contains(id)) {
                add(scope, Node{id, "", Kind{isSource ? Kind::Case::start : Kind::Case::end}});
            }
            return id;
        }
        std::string id(trimmed);
        if (!scope.index.contains(id)) {
            add(scope, Node{id, id, Kind{}});
        }
        return id;
    }

    // A definition labels a state only while its label is still its id: the first label
    // given wins. A composite keeps its inner diagram and only takes the label.
    void define(Scope& scope, const std::string& id, const std::string& label) {
        const auto found = scope.index.find(id);
        if (found == scope.index.end()) {
            add(scope, Node{id, label, Kind{}});
            return;
        }
        Node& existing = scope.nodes[found->second];
        if (existing.label != existing.id || label == id) {
            return;
        }
        if (existing.kind.isComposite()) {
            existing.label = label;
        } else {
            existing = Node{id, label, Kind{}};
        }
    }

    static void add(Scope& scope, Node node) {
        scope.index.emplace(node.id, scope.nodes.size());
        scope.nodes.push_back(std::move(node));
    }

    // Stores a node under its id, replacing an earlier one in place.
    static void put(Scope& scope, Node node) {
        if (const auto found = scope.index.find(node.id); found != scope.index.end()) {
            scope.nodes[found->second] = std::move(node);
        } else {
            add(scope, std::move(node));
        }
    }

    const BodyLines& body_;
    Direction direction_;
    std::size_t next_ = 0;
    std::size_t compositeCounter_ = 0;
};

}  // namespace

std::optional<StateDiagram> parseState(const BodyLines& body) {
    if (nestingDepth(body) > maxStateNesting) {
        return std::nullopt;
    }
    StateReader reader(body, detectStateDirection(body));
    StateDiagram diagram = reader.readScope("root_", 0);
    if (diagram.nodes.empty()) {
        return std::nullopt;
    }
    return diagram;
}

}  // namespace coralith::MermaidParser
