#include "deck/fence_scanning.h"

#include "base/text.h"
#include "deck/deck_parser.h"
#include "deck/dialect_spacing.h"
#include "deck/text_bridge.h"

namespace lumora {

namespace dialect {

std::optional<std::string_view> fenceMark(std::string_view line) {
    const std::size_t start = leadingSpace(line).bytes;
    if (start == line.size() || (line[start] != '`' && line[start] != '~')) {
        return std::nullopt;
    }
    std::size_t end = start;
    while (end < line.size() && line[end] == line[start]) {
        ++end;
    }
    if (end - start < 3) {
        return std::nullopt;
    }
    return line.substr(start, end - start);
}

bool closesFence(std::string_view line, std::string_view open) {
    const auto mark = fenceMark(line);
    if (!mark || open.empty() || (*mark)[0] != open[0] || mark->size() < open.size()) {
        return false;
    }
    // No info string may follow a closing fence.
    return trimmed(line).find_first_not_of(open[0]) == std::string_view::npos;
}

std::string_view fenceLanguage(std::string_view info) {
    const std::string_view word = trimmed(info);
    return word.substr(0, word.find_first_of(" \t"));
}

std::string_view CommentScan::next(std::string_view line, std::string& buffer) {
    if (!inComment) {
        if (fence) {
            if (closesFence(line, *fence)) {
                fence.reset();
            }
            return line;
        }
        if (const auto mark = fenceMark(line)) {
            fence = std::string(*mark);
            return line;
        }
    }
    // Fast path: a line without markers and outside a comment is all visible.
    if (!inComment && line.find("<!--") == std::string_view::npos) {
        return line;
    }
    buffer.clear();
    buffer.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (inComment) {
            const std::size_t close = line.find("-->", i);
            if (close == std::string_view::npos) {
                break;
            }
            i = close + 3;
            inComment = false;
            continue;
        }
        const char c = line[i];
        if (c == '`') {
            std::size_t run = i;
            while (run < line.size() && line[run] == '`') {
                ++run;
            }
            const std::string_view marks = line.substr(i, run - i);
            const std::size_t closing = line.find(marks, run);
            if (closing != std::string_view::npos) {
                // A code span: everything up to its closing run is shown as written.
                buffer.append(line.substr(i, closing + marks.size() - i));
                i = closing + marks.size();
            } else {
                buffer.push_back('`');
                ++i;
            }
        } else if (line.compare(i, 4, "<!--") == 0) {
            inComment = true;
            i += 4;
        } else {
            buffer.push_back(c);
            ++i;
        }
    }
    return buffer;
}

std::vector<std::string> visibleLines(const std::vector<std::string_view>& lines) {
    std::vector<std::string> visible;
    visible.reserve(lines.size());
    CommentScan scan;
    std::string buffer;
    for (const std::string_view line : lines) {
        visible.emplace_back(scan.next(line, buffer));
    }
    return visible;
}

}  // namespace dialect

QStringList DeckParser::visibleLines(const QStringList& lines) {
    const deck_text::Lines utf8 = deck_text::utf8Lines(lines);
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return deck_text::qstringList(dialect::visibleLines(views));
}

std::optional<QString> DeckParser::fenceMark(const QString& line) {
    const std::string utf8 = deck_text::utf8(line);
    if (const auto mark = dialect::fenceMark(utf8)) {
        return deck_text::qstring(*mark);
    }
    return std::nullopt;
}

bool DeckParser::closesFence(const QString& line, const QString& open) {
    return dialect::closesFence(deck_text::utf8(line), deck_text::utf8(open));
}

QString DeckParser::fenceLanguage(const QString& info) {
    return deck_text::qstring(dialect::fenceLanguage(deck_text::utf8(info)));
}

}  // namespace lumora
