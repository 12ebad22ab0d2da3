#include "coralith/import/wendril_parser.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "coralith/import/import_text.h"

namespace coralith {
namespace {

using base::text::lowercased;
using base::text::trimSpacesAndTabs;

enum class Kind { agent, tool, human, conditional, parallel, fanIn, subgraph, managerLoop };

Flowchart::NodeShape shapeOf(std::optional<Kind> kind) {
    using S = Flowchart::NodeShape;
    if (!kind)
        return S::rectangle;
    switch (*kind) {
        case Kind::agent:
            return S::rectangle;
        case Kind::tool:
            return S::cylinder;
        case Kind::human:
            return S::stadium;
        case Kind::conditional:
            return S::diamond;
        case Kind::parallel:
            return S::hexagon;
        case Kind::fanIn:
            return S::circle;
        case Kind::subgraph:
            return S::subroutine;
        case Kind::managerLoop:
            return S::rounded;
    }
    return S::rectangle;
}

std::optional<Kind> declaredKind(const std::string& key) {
    static const std::pair<const char*, Kind> kWords[] = {
        {"agent", Kind::agent},       {"tool", Kind::tool},
        {"human", Kind::human},       {"conditional", Kind::conditional},
        {"subgraph", Kind::subgraph}, {"manager_loop", Kind::managerLoop}};
    for (const auto& [word, kind] : kWords) {
        if (key == word)
            return kind;
    }
    return std::nullopt;
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(std::string_view text) {
    return std::string(trimSpacesAndTabs(text));
}

std::string firstWord(std::string_view text) {
    const std::size_t end = text.find_first_of(" \t");
    return std::string(text.substr(0, end));
}

// Quoted runs as both scanners see them: a double or single quote opens a run that the same
// quote closes; inside double quotes a backslash takes the next character with it, inside
// single quotes "''" stays in the run. Takes the character at `i` (and its partner) into
// `out` when it belongs to a run or opens one; false for a character outside any run.
bool takeQuoted(std::string_view text, std::size_t& i, char& quote, std::string& out) {
    const char c = text[i];
    if (quote == 0) {
        if (c != '"' && c != '\'')
            return false;
        quote = c;
        out += c;
    } else if (quote == '"' && c == '\\' && i + 1 < text.size()) {
        out += c;
        out += text[++i];
    } else if (quote == '\'' && c == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
        out += "''";
        ++i;
    } else {
        if (c == quote)
            quote = 0;
        out += c;
    }
    ++i;
    return true;
}

std::string stripInlineComment(std::string_view text) {
    std::string out;
    char quote = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (takeQuoted(text, i, quote, out))
            continue;
        // A "#" starts a comment at the start of the text or after a space or tab only.
        if (text[i] == '#' && (i == 0 || isSpaceOrTab(text[i - 1])))
            break;
        out += text[i++];
    }
    return trimmed(out);
}

std::vector<std::string> tokens(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpaceOrTab(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpaceOrTab(text[i]))
            ++i;
        if (i > start)
            out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

std::string fieldValue(std::string_view commentFree) {
    const std::size_t colon = commentFree.find(':');
    return colon == std::string_view::npos ? std::string() : trimmed(commentFree.substr(colon + 1));
}

std::string keyOf(std::string word) {
    if (!word.empty() && word.back() == ':')
        word.pop_back();
    return lowercased(word);
}

std::string dequote(std::string_view raw) {
    const std::string value = trimmed(raw);
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front())
        return value;
    const std::string inner = value.substr(1, value.size() - 2);
    if (value.front() == '\'')
        return base::text::replaceAll(inner, "''", "'");
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size())
            ++i;
        out += inner[i];
    }
    return out;
}

std::vector<std::string> commaList(std::string_view text) {
    std::vector<std::string> out;
    for (const auto piece : base::text::split(text, ',')) {
        std::string p = trimmed(piece);
        if (!p.empty())
            out.push_back(std::move(p));
    }
    return out;
}

std::vector<std::string> quotedTokens(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    char quote = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (takeQuoted(text, i, quote, current))
            continue;
        if (isSpaceOrTab(text[i])) {
            if (!current.empty())
                out.push_back(std::move(current));
            current.clear();
        } else {
            current += text[i];
        }
        ++i;
    }
    if (!current.empty())
        out.push_back(std::move(current));
    return out;
}

std::string cleanCondition(const std::string& when) {
    std::vector<std::string> parts;
    for (const auto& token : quotedTokens(when))
        parts.push_back(dequote(token));
    if (parts.size() == 3 && parts[1] == "==" && !parts[2].empty())
        return parts[2];
    return base::text::join(parts, " ");
}

struct EdgeAttrs {
    std::string when;
    std::optional<std::string> label;
    std::optional<std::string> on;
    bool restart = false;
};

bool stopsCondition(const std::string& token) {
    const std::string lower = lowercased(token);
    if (lower == "on" || lower == "loop")
        return true;
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string key = lowercased(token.substr(0, colon));
    return key == "weight" || key == "label" || key == "choice" || key == "override" ||
           key == "restart";
}

EdgeAttrs parseEdgeAttrs(std::string_view text) {
    EdgeAttrs attrs;
    const auto list = quotedTokens(text);
    std::size_t i = 0;
    while (i < list.size()) {
        const std::string lower = lowercased(list[i]);
        if (lower == "when") {
            std::vector<std::string> gathered;
            ++i;
            while (i < list.size() && !stopsCondition(list[i]))
                gathered.push_back(list[i++]);
            attrs.when = base::text::join(gathered, " ");
            continue;
        }
        if (lower == "on") {
            if (i + 1 < list.size()) {
                attrs.on = dequote(list[i + 1]);
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (lower == "loop") {
            attrs.restart = true;
            ++i;
            continue;
        }
        const std::size_t colon = list[i].find(':');
        if (colon != std::string::npos) {
            const std::string key = lowercased(list[i].substr(0, colon));
            std::string value = list[i].substr(colon + 1);
            if (value.empty() && i + 1 < list.size())
                value = list[++i];
            if (key == "label")
                attrs.label = dequote(value);
            else if (key == "restart")
                attrs.restart = lowercased(dequote(value)) == "true";
        }
        ++i;
    }
    return attrs;
}

class WendrilParserImpl {
  public:
    explicit WendrilParserImpl(std::string_view source) {
        for (auto raw : base::text::split(source, '\n')) {
            if (!raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            std::size_t indent = 0;
            while (indent < raw.size() && isSpaceOrTab(raw[indent]))
                ++indent;
            lines_.push_back({indent, trimmed(raw)});
        }
    }

    std::optional<Flowchart> run() {
        skipPassable();
        if (pos_ < lines_.size() && lowercased(firstWord(lines_[pos_].text)) == "wdr") {
            ++pos_;
            skipPassable();
        }
        if (pos_ >= lines_.size() || lowercased(firstWord(lines_[pos_].text)) != "workflow")
            return std::nullopt;
        const std::size_t headerIndent = lines_[pos_++].indent;
        readBody(headerIndent);
        if (aborted_ || order_.empty())
            return std::nullopt;

        Flowchart chart;
        for (const auto& id : order_) {
            Flowchart::Node node = nodes_.at(id);
            node.label = finalLabel(id);
            chart.nodes.push_back(std::move(node));
        }
        chart.edges = std::move(edges_);
        return chart;
    }

  private:
    struct Line {
        std::size_t indent = 0;
        std::string text;
    };

    bool passable(const Line& line) const { return line.text.empty() || line.text.front() == '#'; }
    void skipPassable() {
        while (pos_ < lines_.size() && passable(lines_[pos_]))
            ++pos_;
    }
    // Moves to the first later line, not blank or comment, indented no more than `owner`.
    void skipBlock(std::size_t ownerIndent) {
        while (pos_ < lines_.size() &&
               (passable(lines_[pos_]) || lines_[pos_].indent > ownerIndent))
            ++pos_;
    }
    // The next line of the block owned by a line of `ownerIndent`, blank lines and
    // comments passed; nothing at the block's end.
    const Line* nextInBlock(std::size_t ownerIndent) {
        skipPassable();
        if (pos_ >= lines_.size() || lines_[pos_].indent <= ownerIndent)
            return nullptr;
        return &lines_[pos_];
    }

    void readBody(std::size_t headerIndent) {
        while (!aborted_) {
            const Line* line = nextInBlock(headerIndent);
            if (line == nullptr)
                return;
            const std::size_t indent = line->indent;
            const std::string text = stripInlineComment(line->text);
            const auto words = tokens(text);
            const std::string key = words.empty() ? std::string() : keyOf(words[0]);
            ++pos_;
            if (key == "defaults") {
                readFieldBlock(indent, nullptr);
            } else if (key == "vars" || key == "stylesheet") {
                skipBlock(indent);
            } else if (const auto kind = declaredKind(key)) {
                if (words.size() < 2) {
                    skipBlock(indent);
                    continue;
                }
                declare(words[1], kind);
                readFieldBlock(indent, &words[1]);
            } else if (key == "parallel" || key == "fan_in") {
                if (words.size() < 2) {
                    skipBlock(indent);
                    continue;
                }
                readFan(key == "parallel", words[1], text, indent);
            } else if (key == "edges") {
                readEdges(indent);
            } else if (fieldValue(text).empty()) {
                skipBlock(indent);
            }
        }
    }

    // The field lines under a step (or, with no id, the defaults block).
    void readFieldBlock(std::size_t ownerIndent, const std::string* id) {
        while (const Line* line = nextInBlock(ownerIndent)) {
            const std::size_t indent = line->indent;
            const std::string text = stripInlineComment(line->text);
            const std::string key = keyOf(firstWord(text));
            const std::string value = fieldValue(text);
            ++pos_;
            if (value.empty()) {
                skipBlock(indent);
                continue;
            }
            if (id == nullptr) {
                if (key == "model")
                    defaultModel_ = dequote(value);
            } else if (key == "label") {
                explicitLabels_[*id] = dequote(value);
            } else if (key == "model") {
                models_[*id] = dequote(value);
            } else if (key == "ref" || key == "subgraph_ref") {
                refs_[*id] = dequote(value);
            }
        }
    }

    void readFan(bool parallel, const std::string& id, const std::string& text,
                 std::size_t indent) {
        declare(id, parallel ? Kind::parallel : Kind::fanIn);
        const std::string arrow = parallel ? "->" : "<-";
        if (const std::size_t at = text.find(arrow); at != std::string::npos) {
            for (const auto& other : commaList(std::string_view(text).substr(at + 2))) {
                if (parallel)
                    addFanEdge(id, other);
                else
                    addFanEdge(other, id);
            }
        }
        if (!parallel) {
            skipBlock(indent);
            return;
        }
        while (!aborted_) {
            const Line* line = nextInBlock(indent);
            if (line == nullptr)
                return;
            const std::size_t memberIndent = line->indent;
            const std::string member = stripInlineComment(line->text);
            const std::string key = keyOf(firstWord(member));
            const std::string value = fieldValue(member);
            ++pos_;
            if (key == "branch" && !value.empty()) {
                addFanEdge(id, dequote(value));
                skipBlock(memberIndent);
            } else if (value.empty() || key == "branch") {
                skipBlock(memberIndent);
            }
        }
    }

    void readEdges(std::size_t ownerIndent) {
        while (!aborted_) {
            const Line* line = nextInBlock(ownerIndent);
            if (line == nullptr)
                return;
            const std::string text = stripInlineComment(line->text);
            ++pos_;
            const std::size_t arrow = text.find("->");
            if (arrow == std::string::npos)
                continue;
            const std::string source = trimmed(std::string_view(text).substr(0, arrow));
            if (source.empty() || lowercased(source) == "else")
                continue;
            const std::string rest = trimmed(std::string_view(text).substr(arrow + 2));
            const std::string target = firstWord(rest);
            if (target.empty())
                continue;
            const std::string attributes = trimmed(std::string_view(rest).substr(target.size()));
            if (attributes.empty() && fanEdges_.count(pairKey(source, target)) != 0)
                continue;
            const EdgeAttrs attrs = parseEdgeAttrs(attributes);
            std::optional<std::string> label;
            if (attrs.label)
                label = attrs.label;
            else if (!attrs.when.empty())
                label = cleanCondition(attrs.when);
            else if (attrs.on)
                label = "on " + *attrs.on;
            else if (attrs.restart)
                label = "restart";
            addEdge(source, target, label);
        }
    }

    static std::string pairKey(const std::string& from, const std::string& to) {
        return from + '\x01' + to;
    }

    void addFanEdge(const std::string& from, const std::string& to) {
        addEdge(from, to, std::nullopt);
        fanEdges_.insert(pairKey(from, to));
    }

    void declare(const std::string& id, std::optional<Kind> kind) {
        auto it = nodes_.find(id);
        if (it != nodes_.end()) {
            if (kind) {
                kinds_[id] = *kind;
                it->second.shape = shapeOf(kind);
            }
            return;
        }
        nodes_.emplace(id, Flowchart::Node{id, id, shapeOf(kind)});
        order_.push_back(id);
        if (kind)
            kinds_[id] = *kind;
    }

    void addEdge(const std::string& from, const std::string& to,
                 const std::optional<std::string>& label) {
        if (aborted_)
            return;
        declare(from, std::nullopt);
        declare(to, std::nullopt);
        Flowchart::Edge edge{from, to, std::nullopt, false, true, false};
        if (label) {
            std::string text = trimmed(*label);
            if (!text.empty())
                edge.label = std::move(text);
        }
        if (edges_.size() >= import_text::kMaxConnections)
            aborted_ = true;
        edges_.push_back(std::move(edge));
    }

    std::string finalLabel(const std::string& id) const {
        const auto explicitLabel = explicitLabels_.find(id);
        const std::string base =
            explicitLabel != explicitLabels_.end() ? explicitLabel->second : id;
        const auto kind = kinds_.find(id);
        if (kind == kinds_.end())
            return base;
        if (kind->second == Kind::agent) {
            const auto model = models_.find(id);
            if (model != models_.end())
                return base + "\n" + model->second;
            if (defaultModel_)
                return base + "\n" + *defaultModel_;
        }
        if (kind->second == Kind::subgraph || kind->second == Kind::managerLoop) {
            const auto ref = refs_.find(id);
            if (ref != refs_.end()) {
                std::string last = ref->second;
                std::string piece;
                for (const char c : ref->second + "/") {
                    if (c == '/' || c == '\\') {
                        if (!piece.empty())
                            last = piece;
                        piece.clear();
                    } else {
                        piece += c;
                    }
                }
                return base + "\n" + last;
            }
        }
        return base;
    }

    std::vector<Line> lines_;
    std::size_t pos_ = 0;
    std::unordered_map<std::string, Flowchart::Node> nodes_;
    std::vector<std::string> order_;
    std::vector<Flowchart::Edge> edges_;
    std::unordered_map<std::string, Kind> kinds_;
    std::unordered_map<std::string, std::string> models_, refs_, explicitLabels_;
    std::optional<std::string> defaultModel_;
    std::unordered_set<std::string> fanEdges_;
    bool aborted_ = false;
};

}  // namespace

std::optional<Flowchart> WendrilParser::parse(std::string_view source) {
    if (!import_text::charactersWithinLimit(source))
        return std::nullopt;
    return WendrilParserImpl(source).run();
}

}  // namespace coralith
