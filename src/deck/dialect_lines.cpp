#include "deck/dialect_lines.h"

#include "base/numbers.h"
#include "base/text.h"
#include "deck/dialect_spacing.h"
#include "deck/fence_scanning.h"
#include "deck/text_bridge.h"

namespace lumora::dialect {

using base::text::startsWith;

const Patterns& patterns() {
    thread_local const Patterns compiled;
    return compiled;
}

std::string joined(const Views& lines, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) {
            text += '\n';
        }
        text.append(lines[i]);
    }
    return text;
}

namespace {

// A header entry: the key lower-cased, the value without the quotes around it.
DeckParser::MetaPair entryOf(std::string_view key, std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return DeckParser::MetaPair{deck_text::qstring(base::text::lowercased(key)),
                                deck_text::qstring(value)};
}

}  // namespace

std::optional<DeckParser::MetaPair> metaPairOf(std::string_view line) {
    // A key is word characters and hyphens; skip the pattern for lines that cannot be one.
    if (line.empty() || line.find(':') == std::string_view::npos) {
        return std::nullopt;
    }
    const auto match = patterns().meta.firstMatch(line);
    if (!match) {
        return std::nullopt;
    }
    return entryOf(match->str(1), match->str(2));
}

std::optional<YamlKey> yamlKeyOf(std::string_view line) {
    if (line.find(':') == std::string_view::npos) {
        return std::nullopt;
    }
    const auto match = patterns().yamlKey.firstMatch(line);
    if (!match) {
        return std::nullopt;
    }
    return YamlKey{entryOf(match->str(2), match->str(3)), match->str(1).size()};
}

std::optional<PictureLine> pictureLineOf(std::string_view trimmed) {
    if (trimmed.find("![") == std::string_view::npos) {
        return std::nullopt;
    }
    CommentScan scan;
    std::string buffer;
    std::string visible(dialect::trimmed(scan.next(trimmed, buffer)));
    if (scan.inComment) {
        return std::nullopt;
    }
    // An attribute list closing the line belongs to another tool: it is not drawn.
    if (visible.ends_with('}')) {
        const std::size_t open = visible.rfind('{');
        const std::size_t close = visible.rfind(')', open);
        if (open != std::string::npos && close != std::string::npos &&
            dialect::trimmed(std::string_view(visible).substr(close + 1, open - close - 1))
                .empty()) {
            visible.erase(close + 1);
        }
    }
    const auto match = patterns().image.firstMatch(visible);
    if (!match) {
        return std::nullopt;
    }
    return PictureLine{std::string(match->str(1)), std::string(match->str(2))};
}

std::optional<int> headingLevelOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    std::size_t count = 0;
    while (count < text.size() && text[count] == '#') {
        ++count;
    }
    // A run of marks alone on its line is a heading without words.
    if (count < 1 || count > 6 || (count < text.size() && text[count] != ' ')) {
        return std::nullopt;
    }
    return static_cast<int>(count);
}

std::vector<std::string> tableCellsOf(std::string_view line) {
    std::string_view rest = trimmed(line);
    if (startsWith(rest, "|")) {
        rest.remove_prefix(1);
    }
    if (base::text::endsWith(rest, "|")) {
        rest.remove_suffix(1);
    }
    std::vector<std::string> cells;
    std::string cell;
    bool escaped = false;
    for (const char c : rest) {
        if (escaped) {
            if (c != '|') {
                cell.push_back('\\');
            }
            cell.push_back(c);
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '|') {
            cells.emplace_back(trimmed(cell));
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    if (escaped) {
        cell.push_back('\\');
    }
    cells.emplace_back(trimmed(cell));
    return cells;
}

std::shared_ptr<ListItem> ItemDraft::make() const {
    return std::make_shared<ListItem>(
        deck_text::qstring(text), done, indent, ordered, sourceOrdinal,
        delimiter ? std::optional<QChar>(QLatin1Char(*delimiter)) : std::nullopt);
}

std::optional<ItemDraft> bulletItemOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || (text[0] != '-' && text[0] != '*' && text[0] != '+')) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(1);
    if (!rest.empty() && rest[0] != ' ') {
        return std::nullopt;
    }
    ItemDraft item;
    item.text = std::string(trimmed(rest));
    if (startsWith(item.text, "[")) {
        if (const auto box = patterns().taskBox.firstMatch(item.text)) {
            item.done = box->str(1) != " ";
            item.text = std::string(box->str(2));
        }
    }
    item.indent = static_cast<int>(leadingSpace(line).characters / 2);
    item.ordered = false;
    return item;
}

std::optional<ItemDraft> orderedItemOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || !base::text::isAsciiDigit(text[0])) {
        return std::nullopt;
    }
    const auto match = patterns().ordered.firstMatch(text);
    if (!match) {
        return std::nullopt;
    }
    ItemDraft item;
    item.text = std::string(match->str(3));
    item.indent = static_cast<int>(leadingSpace(line).characters / 2);
    item.ordered = true;
    item.sourceOrdinal = base::num::parseInteger(match->str(1));
    item.delimiter = match->str(2)[0];
    return item;
}

}  // namespace lumora::dialect
