#include "coralith/layout/markdown_label.h"

#include "base/text.h"

namespace coralith::DiagramLayoutEngine {
namespace {

bool isWordByte(char c) {
    // Bytes of multi-byte characters count as word characters: accented letters are.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// A run of one marker character ("*" or "_") of the given length starting at `at` can
// open (text follows it) or close (text precedes it) emphasis.
bool canOpen(std::string_view line, std::size_t at, std::size_t length) {
    const std::size_t after = at + length;
    if (after >= line.size() || line[after] == ' ')
        return false;
    return line[at] != '_' || at == 0 || !isWordByte(line[at - 1]);
}
bool canClose(std::string_view line, std::size_t at, std::size_t length) {
    if (at == 0 || line[at - 1] == ' ')
        return false;
    const std::size_t after = at + length;
    return line[at] != '_' || after >= line.size() || !isWordByte(line[after]);
}

// The position of the closing marker of `length` for an opening one ending at `from`.
std::size_t closingMarker(std::string_view line, std::size_t from, char marker,
                          std::size_t length) {
    // Emphasis holds at least one character, so the search starts past the first.
    for (std::size_t at = line.find(marker, from + 1); at != std::string_view::npos;
         at = line.find(marker, at + 1)) {
        std::size_t run = 0;
        while (at + run < line.size() && line[at + run] == marker)
            ++run;
        // The marker closes at the end of a longer run, so "***" after "**a *b" closes the
        // italic inside first.
        if (run >= length && canClose(line, at + run - length, length))
            return at + run - length;
        at += run - 1;
    }
    return std::string_view::npos;
}

void append(std::vector<EmphasisRun>& runs, std::string_view text, bool bold, bool italic) {
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().bold == bold && runs.back().italic == italic) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), bold, italic});
}

void readRuns(std::string_view line, bool bold, bool italic, std::vector<EmphasisRun>& runs) {
    std::size_t plainFrom = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        const char marker = line[at];
        if (marker != '*' && marker != '_') {
            ++at;
            continue;
        }
        std::size_t run = 0;
        while (at + run < line.size() && line[at + run] == marker)
            ++run;
        // Try the longest emphasis the run allows: both, bold, then italic.
        bool matched = false;
        for (std::size_t length = std::min<std::size_t>(run, 3); length >= 1 && !matched;
             --length) {
            if (!canOpen(line, at, length))
                continue;
            const std::size_t close = closingMarker(line, at + length, marker, length);
            if (close == std::string_view::npos)
                continue;
            append(runs, line.substr(plainFrom, at - plainFrom), bold, italic);
            readRuns(line.substr(at + length, close - at - length), bold || length >= 2,
                     italic || length != 2, runs);
            at = close + length;
            plainFrom = at;
            matched = true;
        }
        if (!matched)
            at += run;
    }
    append(runs, line.substr(plainFrom), bold, italic);
}

}  // namespace

std::optional<std::string_view> markdownLabelBody(std::string_view label) {
    if (label.find('`') == std::string_view::npos)  // most labels: no look at their ends
        return std::nullopt;
    const std::string_view text = base::text::trimWhitespace(label);
    if (text.size() < 2 || text.front() != '`' || text.back() != '`')
        return std::nullopt;
    return text.substr(1, text.size() - 2);
}

std::vector<EmphasisRun> emphasisRuns(std::string_view line) {
    std::vector<EmphasisRun> runs;
    readRuns(line, false, false, runs);
    return runs;
}

}  // namespace coralith::DiagramLayoutEngine
