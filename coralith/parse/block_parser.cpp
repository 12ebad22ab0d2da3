#include "coralith/parse/block_parser.h"

#include <algorithm>
#include <set>

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

// Splits a row at spaces that stand outside quotes and brackets.
std::vector<std::string> blockTokens(std::string_view line) {
    std::vector<std::string> tokens;
    std::string current;
    int depth = 0;
    bool inQuotes = false;
    for (const std::string_view character : base::text::graphemes(line)) {
        if (character == "\"") {
            inQuotes = !inQuotes;
            current += character;
        } else if (inQuotes) {
            current += character;
        } else if (character == "[" || character == "(" || character == "{") {
            ++depth;
            current += character;
        } else if (character == "]" || character == ")" || character == "}") {
            depth = depth > 0 ? depth - 1 : 0;
            current += character;
        } else if (character == " " && depth == 0) {
            if (!current.empty()) {
                tokens.push_back(std::move(current));
                current.clear();
            }
        } else {
            current += character;
        }
    }
    if (!current.empty()) {
        tokens.push_back(std::move(current));
    }
    return tokens;
}

// "((Circle))" gives "Circle", "['Hello']" gives "Hello"; "[A]:2" stays whole.
std::string blockLabel(std::string_view rest) {
    std::string_view text = trimmed(rest);
    static constexpr std::string_view pairs[] = {"()", "[]", "{}"};
    bool stripped = true;
    while (stripped && !text.empty()) {
        stripped = false;
        for (const std::string_view pair : pairs) {
            if (text.size() >= 2 && text.front() == pair[0] && text.back() == pair[1]) {
                text = text.substr(1, text.size() - 2);
                stripped = true;
                break;
            }
        }
    }
    return std::string(trimmedOfQuotes(text));
}

// A token's trailing ":2" (after an id or a closing bracket) is the columns it takes; the
// token comes back without it. No span, or a span below 1, leaves the token whole.
std::optional<std::int64_t> takeSpan(std::string_view& token) {
    const std::size_t colon = token.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string_view before = token.substr(0, colon);
    const char last = before.back();
    const bool closesBracket = last == ']' || last == ')' || last == '}';
    if (!closesBracket && before.find_first_of("[({\"") != std::string_view::npos) {
        return std::nullopt;  // a colon inside a label
    }
    const auto span = integerValue(token.substr(colon + 1));
    if (!span || *span < 1) {
        return std::nullopt;
    }
    token = before;
    constexpr std::int64_t widestSpan = 1000;  // more columns than any grid holds
    return std::min(*span, widestSpan);
}

std::optional<BlockDiagram::Block> blockToken(std::string_view token) {
    token = trimmed(token);
    if (token.empty()) {
        return std::nullopt;
    }
    if (token == "space" || startsWith(token, "space:")) {
        return BlockDiagram::Block{"", "", BlockDiagram::Shape::space};
    }
    const std::int64_t span = takeSpan(token).value_or(1);
    const std::size_t bracket = token.find_first_of("[({");
    const std::string id(trimmed(token.substr(0, bracket)));
    if (id.empty()) {
        return std::nullopt;
    }
    if (bracket == std::string_view::npos) {
        return BlockDiagram::Block{id, id, BlockDiagram::Shape::rectangle, span};
    }
    const std::string_view rest = token.substr(bracket);
    BlockDiagram::Shape shape = BlockDiagram::Shape::rectangle;
    if (startsWith(rest, "((")) {
        shape = BlockDiagram::Shape::circle;
    } else if (startsWith(rest, "(")) {
        shape = BlockDiagram::Shape::rounded;
    }
    std::string label = blockLabel(rest);
    if (label.empty()) {
        label = id;
    }
    return BlockDiagram::Block{id, std::move(label), shape, span};
}

bool leavesQuoteOpen(std::string_view line) {
    return std::count(line.begin(), line.end(), '"') % 2 == 1;
}

// The body's lines with a quoted label written over several lines joined into one, its
// line breaks kept; a quote never closed joins nothing.
std::vector<std::string> logicalLines(const BodyLines& body) {
    std::vector<std::string> lines;
    lines.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        std::string line(trimmed(body[i]));
        if (leavesQuoteOpen(line)) {
            std::size_t end = i + 1;
            while (end < body.size() && !leavesQuoteOpen(body[end])) {
                ++end;
            }
            if (end < body.size()) {
                for (std::size_t j = i + 1; j <= end; ++j) {
                    line += '\n';
                    line += trimmed(body[j]);
                }
                i = end;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string blockNodeRef(std::string_view text) {
    return std::string(leadingIdentifier(trimmed(text)));
}

void parseBlockEdges(std::string_view line, std::vector<BlockDiagram::Edge>& edges) {
    const std::vector<std::string_view> pieces = splitKeepingEmpty(line, "-->");
    if (pieces.size() < 2) {
        return;
    }
    std::string start = blockNodeRef(pieces[0]);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string_view piece = trimmed(pieces[i]);
        std::optional<std::string> label;
        std::string_view endText = piece;
        if (startsWith(piece, "|")) {
            if (const std::size_t bar = piece.find('|', 1); bar != std::string_view::npos) {
                label = std::string(trimmedOfQuotes(piece.substr(1, bar - 1)));
                endText = trimmed(piece.substr(bar + 1));
            }
        }
        std::string end = blockNodeRef(endText);
        if (!start.empty() && !end.empty()) {
            if (label && label->empty()) {
                label.reset();
            }
            edges.push_back({start, end, std::move(label)});
        }
        start = std::move(end);
    }
}

}  // namespace

std::optional<BlockDiagram> parseBlock(const BodyLines& body) {
    std::int64_t columns = 0;
    std::optional<std::int64_t> firstRowCount;
    BlockDiagram diagram;
    for (const std::string& logicalLine : logicalLines(body)) {
        const std::string_view line = logicalLine;
        if (line.empty() || startsWith(line, "%%")) {
            continue;
        }
        if (startsWith(line, "columns ")) {
            if (const auto value = integerValue(trimmed(line.substr(8)))) {
                columns = *value;
            }
        } else if (startsWith(line, "style") || startsWith(line, "classDef") ||
                   startsWith(line, "class ") || line == "block" || startsWith(line, "block:") ||
                   line == "end") {
            // A group ("block" or "block:name") is not kept: its blocks join the grid.
            continue;
        } else if (contains(line, "-->")) {
            parseBlockEdges(line, diagram.edges);
        } else {
            std::int64_t appended = 0;  // columns taken by the row's blocks
            for (const std::string& token : blockTokens(line)) {
                if (auto block = blockToken(token)) {
                    appended += block->span;
                    diagram.blocks.push_back(std::move(*block));
                }
            }
            if (appended > 0 && !firstRowCount) {
                firstRowCount = appended;
            }
        }
    }
    std::set<std::string> ids;
    for (const BlockDiagram::Block& block : diagram.blocks) {
        if (!block.id.empty()) {
            ids.insert(keyOf(block.id));
        }
    }
    if (ids.empty()) {
        return std::nullopt;
    }
    diagram.columns = columns >= 1 ? columns : firstRowCount.value_or(1);
    std::erase_if(diagram.edges, [&](const BlockDiagram::Edge& edge) {
        return !ids.contains(keyOf(edge.from)) || !ids.contains(keyOf(edge.to));
    });
    return diagram;
}

}  // namespace coralith::MermaidParser
