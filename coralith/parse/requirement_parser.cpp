#include "coralith/parse/requirement_parser.h"

#include <utility>

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

// The block being read: its keyword, its name and its "key: value" lines.
class BlockReader {
  public:
    explicit BlockReader(RequirementDiagram& diagram) : diagram_(diagram) {}

    bool isOpen() const { return keyword_.has_value(); }

    void open(std::string keyword, std::string name) {
        keyword_ = std::move(keyword);
        name_ = std::move(name);
        lines_.clear();
    }

    void addLine(std::string_view line) {
        if (!line.empty()) {
            lines_.emplace_back(line);
        }
    }

    void finish() {
        if (keyword_ && name_) {
            if (*keyword_ == "element") {
                diagram_.elements.push_back({*name_, property("type"), property("docref")});
            } else if (const auto kind = fromRaw<RequirementDiagram::Kind>(*keyword_)) {
                diagram_.requirements.push_back({*name_, *kind, property("id"), property("text"),
                                                 property("risk"), property("verifymethod")});
            }
        }
        keyword_.reset();
        name_.reset();
        lines_.clear();
    }

  private:
    // The value of the first line whose key, in any letter case, is `key`.
    std::optional<std::string> property(std::string_view key) const {
        for (const std::string& line : lines_) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            if (base::text::lowercased(trimmed(std::string_view(line).substr(0, colon))) == key) {
                const std::string_view value = valueOf(std::string_view(line).substr(colon + 1));
                return value.empty() ? std::nullopt : std::optional<std::string>(value);
            }
        }
        return std::nullopt;
    }

    // A quoted value is what its quotes hold, whatever follows them; an unquoted one is the
    // rest of the line, its last full stop and all.
    static std::string_view valueOf(std::string_view text) {
        text = trimmed(text);
        if (text.starts_with('"')) {
            if (const std::size_t close = text.find('"', 1); close != std::string_view::npos) {
                return trimmed(text.substr(1, close - 1));
            }
        }
        return trimmedOf(text, " \t\"'");
    }

    RequirementDiagram& diagram_;
    std::optional<std::string> keyword_;
    std::optional<std::string> name_;
    std::vector<std::string> lines_;
};

// A name as the relations know it: without the quotes around it, and without the class an
// unquoted name may carry ("Login:::critical").
std::string_view nameOf(std::string_view text) {
    text = trimmed(text);
    if (const std::size_t mark = text.find(":::");
        mark != std::string_view::npos && !text.starts_with('"')) {
        text = text.substr(0, mark);
    }
    return trimmedOfQuotes(text);
}

// The first word, split at spaces and tabs, and the rest: a name may hold several words
// ("requirement An Example {"), as the relations name it whole.
std::optional<std::pair<std::string, std::string>> headerTokens(std::string_view text) {
    text = trimmed(text);
    const std::size_t gap = text.find_first_of(" \t");
    if (gap == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = nameOf(text.substr(gap));
    if (name.empty()) {
        return std::nullopt;
    }
    return std::pair{std::string(text.substr(0, gap)), std::string(name)};
}

std::string relationKindText(std::string_view text) {
    return base::text::lowercased(trimmedOf(text, " \t<>-"));
}

std::optional<RequirementDiagram::Relation> parseRelation(std::string_view line) {
    std::string_view source;
    std::string_view dest;
    std::string kindText;
    if (const std::size_t arrow = line.find("->"); arrow != std::string_view::npos) {
        dest = trimmed(line.substr(arrow + 2));
        const std::string_view before = line.substr(0, arrow);
        const std::size_t dash = before.find('-');
        if (dash == std::string_view::npos) {
            return std::nullopt;
        }
        source = trimmed(before.substr(0, dash));
        kindText = relationKindText(before.substr(dash + 1));
    } else if (const std::size_t back = line.find("<-"); back != std::string_view::npos) {
        dest = trimmed(line.substr(0, back));
        const std::string_view after = line.substr(back + 2);
        const std::size_t dash = after.find('-');
        if (dash == std::string_view::npos) {
            return std::nullopt;
        }
        kindText = relationKindText(after.substr(0, dash));
        source = trimmed(after.substr(dash + 1));
    } else {
        return std::nullopt;
    }
    const auto kind = fromRaw<RequirementDiagram::RelationKind>(kindText);
    if (!kind || source.empty() || dest.empty()) {
        return std::nullopt;
    }
    return RequirementDiagram::Relation{std::string(nameOf(source)), std::string(nameOf(dest)),
                                        *kind};
}

}  // namespace

std::optional<RequirementDiagram> parseRequirement(const BodyLines& body) {
    RequirementDiagram diagram;
    BlockReader block(diagram);
    for (const std::string& rawLine : body) {
        const std::string_view line = trimmed(rawLine);
        if (line.empty() || startsWith(line, "%%")) {
            continue;
        }
        if (block.isOpen()) {
            const std::size_t close = line.find('}');
            if (close == std::string_view::npos) {
                block.addLine(line);
            } else {
                block.addLine(trimmed(line.substr(0, close)));
                block.finish();  // whatever follows the brace is ignored
            }
            continue;
        }
        const std::size_t open = line.find('{');
        if (open == std::string_view::npos) {
            if (auto relation = parseRelation(line)) {
                diagram.relations.push_back(std::move(*relation));
            }
            continue;
        }
        auto header = headerTokens(trimmed(line.substr(0, open)));
        if (!header) {
            continue;
        }
        block.open(std::move(header->first), std::move(header->second));
        const std::string_view after = line.substr(open + 1);
        if (const std::size_t close = after.find('}'); close != std::string_view::npos) {
            block.addLine(trimmed(after.substr(0, close)));
            block.finish();
        } else {
            block.addLine(trimmed(after));
        }
    }
    block.finish();  // an unclosed block still counts
    if (diagram.requirements.empty() && diagram.elements.empty()) {
        return std::nullopt;
    }
    return diagram;
}

}  // namespace coralith::MermaidParser
