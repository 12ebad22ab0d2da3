#include "coralith/parse/tree_view_parser.h"

#include <utility>
#include <vector>

#include "base/regex.h"
#include "base/text.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

struct Row {
    int depth = 0;
    TreeViewNode node;  // without children yet
};

std::optional<Row> readRow(std::string_view line) {
    std::string replaced(line);
    for (const std::string_view drawing : {"\u2502", "\u251C", "\u2514", "\u2500"}) {
        replaced = base::text::replaceAll(replaced, drawing, " ");
    }
    const std::string_view text = trimmed(replaced);
    if (text.empty()) {
        return std::nullopt;  // only tree-drawing characters
    }
    Row row;
    row.depth = indentWidth(replaced, 4);
    std::string_view rest = text;
    if (const std::size_t marker = text.find("##"); marker != std::string_view::npos) {
        row.node.description = std::string(trimmed(text.substr(marker + 2)));
        rest = trimmed(text.substr(0, marker));
    }
    if (const std::size_t cls = rest.find(":::"); cls != std::string_view::npos) {
        rest = trimmed(rest.substr(0, cls));
    }
    static const base::Regex iconMark(R"(icon\([^)]*\))");
    std::string label(trimmed(iconMark.replaceAll(rest, "")));
    if (endsWith(label, "/")) {
        row.node.isDirectory = true;
        label.pop_back();
    }
    if (isQuoted(label)) {
        label = std::string(unquoted(label));
    }
    if (label.empty()) {
        return std::nullopt;
    }
    row.node.label = std::move(label);
    return row;
}

// One level being gathered: the depth that opened it, its nodes so far, and the row whose
// children it holds (none for the top level).
struct Level {
    int minDepth = 0;
    int depth = 0;
    std::vector<TreeViewNode> nodes;
    std::optional<std::size_t> parentRow;
};

// Rows into a forest: a deeper row opens a child level; a shallower row closes levels until
// one of exactly its depth; a row between two open depths ends the tree. Kept on an explicit
// stack so that no nesting, however deep, recurses.
std::vector<TreeViewNode> buildForest(std::vector<Row>& rows) {
    const std::size_t count = rows.size();
    std::size_t cursor = 0;
    std::vector<Level> levels{{0, rows[0].depth, {}, std::nullopt}};
    while (true) {
        Level& level = levels.back();
        const Row& row = rows[cursor];
        bool closeLevel = row.depth < level.minDepth || row.depth > level.depth;
        if (!closeLevel) {
            const std::size_t index = cursor++;
            if (cursor < count && rows[cursor].depth > rows[index].depth) {
                const int childDepth = rows[cursor].depth;
                levels.push_back({childDepth, childDepth, {}, index});
                continue;
            }
            level.nodes.push_back(std::move(rows[index].node));
            closeLevel = cursor >= count || rows[cursor].depth < level.depth;
        }
        // Close levels for as long as the row under the cursor cannot continue them.
        while (closeLevel) {
            Level finished = std::move(levels.back());
            levels.pop_back();
            if (levels.empty()) {
                return std::move(finished.nodes);
            }
            TreeViewNode node = std::move(rows[*finished.parentRow].node);
            node.children = std::move(finished.nodes);
            levels.back().nodes.push_back(std::move(node));
            closeLevel = cursor >= count || rows[cursor].depth < levels.back().depth;
        }
    }
}

}  // namespace

std::optional<TreeViewDiagram> parseTreeView(std::string_view source) {
    std::vector<Row> rows;
    bool headerSeen = false;
    for (const std::string_view line : splitKeepingEmpty(source, "\n")) {
        const std::string_view text = trimmed(line);
        if (text.empty() || startsWith(text, "%%")) {
            continue;
        }
        if (!headerSeen) {
            headerSeen = startsWith(text, "treeView");
            continue;
        }
        if (auto row = readRow(line)) {
            rows.push_back(std::move(*row));
        }
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    return TreeViewDiagram{buildForest(rows)};
}

}  // namespace coralith::MermaidParser
