#include "deck/fence_scanning.h"

#include "base/text.h"
#include "deck/deck_parser.h"
#include "deck/dialect_spacing.h"
#include "deck/text_bridge.h"

#include <algorithm>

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

std::string_view CommentScan::next(std::string_view line, std::string& buffer,
                                   std::vector<std::pair<std::size_t, std::size_t>>* hidden) {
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
    std::size_t commentStart = 0;  // where the open comment began on this line
    while (i < line.size()) {
        if (inComment) {
            const std::size_t close = line.find("-->", i);
            if (close == std::string_view::npos) {
                break;
            }
            i = close + 3;
            inComment = false;
            if (hidden != nullptr) {
                hidden->emplace_back(commentStart, i);
            }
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
            commentStart = i;
            i += 4;
        } else {
            buffer.push_back(c);
            ++i;
        }
    }
    if (inComment && hidden != nullptr && commentStart < line.size()) {
        hidden->emplace_back(commentStart, line.size());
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

bool startsCommentBlock(std::string_view line) {
    CommentScan scan;
    std::string buffer;
    const std::string_view visible = scan.next(line, buffer);
    if (visible == line) {
        return false;  // no comment, or only an opener inside a code span
    }
    return scan.inComment || trimmed(visible).empty();
}

}  // namespace dialect

QStringList DeckParser::visibleLines(const QStringList& lines) {
    const deck_text::Lines utf8 = deck_text::utf8Lines(lines);
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return deck_text::qstringList(dialect::visibleLines(views));
}

std::vector<std::pair<qsizetype, qsizetype>> DeckParser::commentRanges(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    if (!text.contains(QLatin1String("<!--"))) {
        return ranges;
    }
    const std::string utf8 = deck_text::utf8(text);
    const std::string_view all(utf8);
    dialect::CommentScan scan;
    std::string buffer;
    std::vector<std::pair<std::size_t, std::size_t>> hidden;
    // Byte offsets become UTF-16 offsets by counting the units of the bytes passed over.
    std::size_t counted = 0;
    qsizetype units = 0;
    const auto unitsAt = [&](std::size_t byte) {
        for (; counted < byte; ++counted) {
            const auto c = static_cast<unsigned char>(all[counted]);
            if ((c & 0xC0) != 0x80) {
                units += c >= 0xF0 ? 2 : 1;
            }
        }
        return units;
    };
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        hidden.clear();
        scan.next(all.substr(start, end - start), buffer, &hidden);
        // An empty line inside a comment is hidden all the same.
        if (hidden.empty() && end == start && scan.inComment) {
            hidden.emplace_back(0, 0);
        }
        for (const auto& [first, last] : hidden) {
            const qsizetype from = unitsAt(start + first);
            const qsizetype to = unitsAt(start + last);
            // A comment that runs over the line break takes the break with it.
            if (!ranges.empty() && ranges.back().second + 1 == from && first == 0) {
                ranges.back().second = to;
            } else if (to > from) {
                ranges.emplace_back(from, to);
            }
        }
        start = end + 1;
    }
    return ranges;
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
