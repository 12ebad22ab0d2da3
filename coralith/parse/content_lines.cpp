#include "coralith/parse/content_lines.h"

#include <algorithm>

#include "base/text.h"

namespace coralith::parsing {

namespace {

// A Markdown label spans at most this many lines; one left open longer stays unread.
constexpr std::size_t kLongestLabelLines = 50;

// How many Markdown labels (opened by a quote and a backtick, closed by a backtick and a
// quote) are open after `line`, `open` of them being open before it.
std::ptrdiff_t openMarkdownLabels(std::string_view line, std::ptrdiff_t open = 0) {
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        if (line[at] == '"' && line[at + 1] == '`') {
            ++open;
            ++at;
        } else if (line[at] == '`' && line[at + 1] == '"' && open > 0) {
            --open;
            ++at;
        }
    }
    return open;
}

}  // namespace

std::vector<ContentLine> contentLines(std::string_view text) {
    std::vector<ContentLine> lines;
    const std::vector<std::string_view> pieces = base::text::splitLines(text);
    // Whether a directive left open could still close further down; once a search for its
    // end fails, no later one can succeed, so the text is searched through at most once.
    bool directiveEndAhead = true;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view trimmed = base::text::trimWhitespace(pieces[i]);
        if (trimmed.empty())
            continue;
        if (base::text::startsWith(trimmed, "%%")) {
            // A directive ("%%{init: … }%%") may run over several lines: all of them go.
            if (directiveEndAhead && base::text::startsWith(trimmed, "%%{") &&
                trimmed.find("}%%", 3) == std::string_view::npos) {
                std::size_t end = i + 1;
                while (end < pieces.size() && pieces[end].find("}%%") == std::string_view::npos)
                    ++end;
                if (end < pieces.size())
                    i = end;
                else
                    directiveEndAhead = false;
            }
            continue;
        }
        const std::size_t number = i + 1;
        // A Markdown label may run over several lines: the statement goes on to the line
        // that closes it, its line breaks kept as the label's. Never closed, it is one line.
        if (std::ptrdiff_t open = openMarkdownLabels(trimmed); open > 0) {
            const std::size_t last = std::min(pieces.size(), i + kLongestLabelLines);
            for (std::size_t j = i + 1; j < last; ++j) {
                const std::string_view end = base::text::trimWhitespace(pieces[j]);
                open = openMarkdownLabels(pieces[j], open);
                if (open == 0 && !end.empty()) {
                    const std::string_view joined(
                        trimmed.data(),
                        static_cast<std::size_t>(end.data() + end.size() - trimmed.data()));
                    trimmed = joined;
                    i = j;
                    break;
                }
            }
        }
        lines.push_back({number, trimmed});
    }
    return lines;
}

}  // namespace coralith::parsing
