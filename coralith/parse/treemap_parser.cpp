#include "coralith/parse/treemap_parser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {
namespace {

using namespace coralith::parsing;

struct Entry {
    int indent = 0;
    std::string label;
    std::optional<double> value;
};

std::vector<Entry> treemapEntries(std::string_view source) {
    std::vector<Entry> entries;
    bool headerSeen = false;
    for (const std::string_view line : splitKeepingEmpty(source, "\n")) {
        std::string_view text = trimmed(line);
        if (!headerSeen) {
            headerSeen = startsWith(text, "treemap");
            continue;
        }
        if (text.empty() || startsWith(text, "%%") || startsWith(text, "classDef ") ||
            startsWith(text, "class ")) {
            continue;
        }
        if (const std::size_t cls = text.find(":::"); cls != std::string_view::npos) {
            text = trimmed(text.substr(0, cls));
        }
        Entry entry;
        entry.indent = indentWidth(line, 2);
        std::string_view name = text;
        if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
            if (const auto value = MermaidParser::finiteDouble(trimmed(text.substr(colon + 1)))) {
                entry.value = value;
                name = text.substr(0, colon);
            }
        }
        entry.label = std::string(trimmedOfQuotes(name));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::optional<Treemap> parseTreemap(std::string_view source) {
    std::vector<Entry> entries = treemapEntries(source);
    if (entries.empty()) {
        return std::nullopt;
    }
    // Several lines at the top level are sibling sections, not the first one's children:
    // they hang below an unnamed root, so each keeps its own cell.
    const int topIndent = entries.front().indent;
    if (std::any_of(entries.begin() + 1, entries.end(),
                    [&](const Entry& entry) { return entry.indent <= topIndent; })) {
        entries.insert(entries.begin(), Entry{topIndent - 1, "", std::nullopt});
    }
    // Parent indices first, then values and records from the last entry to the first:
    // children always follow their parent, so nothing here recurses over the nesting.
    std::vector<std::vector<std::size_t>> children(entries.size());
    std::vector<std::pair<int, std::size_t>> open{{entries[0].indent, 0}};
    for (std::size_t i = 1; i < entries.size(); ++i) {
        while (open.size() > 1 && open.back().first >= entries[i].indent) {
            open.pop_back();
        }
        children[open.back().second].push_back(i);
        open.emplace_back(entries[i].indent, i);
    }
    std::vector<TreemapNode> nodes(entries.size());
    for (std::size_t i = entries.size(); i-- > 0;) {
        TreemapNode& node = nodes[i];
        node.label = entries[i].label;
        node.value = entries[i].value.value_or(0);
        if (!children[i].empty()) {
            node.value = 0;
            for (const std::size_t child : children[i]) {
                node.value += nodes[child].value;
                node.children.push_back(std::move(nodes[child]));
            }
        }
    }
    if (!(nodes[0].value > 0)) {
        return std::nullopt;
    }
    return Treemap{std::move(nodes[0])};
}

}  // namespace coralith::MermaidParser
