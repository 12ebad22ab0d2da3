#include "coralith/layout/word_wrap.h"

#include "base/text.h"

namespace coralith {

namespace {

std::vector<std::string_view> spaceSeparatedWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The line with "…" at its end, characters taken off until it fits `width`; at least one
// character stays before the mark. The line is split into its characters once.
std::string endedWithEllipsis(std::string line, const WordWrap& options,
                              const TextMeasurer& measure) {
    static constexpr std::string_view kEllipsis = "\u2026";
    const std::vector<std::string_view> characters = base::text::graphemes(line);
    std::size_t kept = characters.size();
    std::size_t size = line.size();
    const auto marked = [&] { return line.substr(0, size) + std::string(kEllipsis); };
    while (kept > 1 && measure(marked(), options.fontSize).width > options.width) {
        size -= characters[--kept].size();
        while (size > 1 && characters[kept - 1] == " ") {
            size -= 1;  // the mark follows the last letter, not a space
            --kept;
        }
    }
    line.resize(size);
    return line.append(kEllipsis);
}

}  // namespace

std::vector<std::string> wrapWords(std::string_view text, const WordWrap& options,
                                   const TextMeasurer& measure) {
    if (options.maxLines < 1)
        return {};
    // A line written with single spaces that fits whole is its own wrapping.
    if (!text.empty() && text.front() != ' ' && text.back() != ' ' &&
        text.find("  ") == std::string_view::npos &&
        measure(text, options.fontSize).width <= options.width)
        return {std::string(text)};
    const std::vector<std::string_view> words = spaceSeparatedWords(text);
    if (words.empty()) {
        if (options.whenEmpty == WordWrap::WhenEmpty::textAsIs)
            return {std::string(text)};
        return {};
    }
    const std::size_t limit = static_cast<std::size_t>(options.maxLines);
    std::vector<std::string> lines;
    std::string current;
    for (const std::string_view word : words) {
        if (current.empty()) {
            current = word;
            continue;
        }
        std::string candidate = current;
        candidate.append(" ").append(word);
        if (measure(candidate, options.fontSize).width <= options.width) {
            current = std::move(candidate);
            continue;
        }
        if (options.markCut && lines.size() + 1 == limit) {
            lines.push_back(endedWithEllipsis(std::move(current), options, measure));
            return lines;
        }
        lines.push_back(std::move(current));
        current = std::string(word);
        if (!options.markCut && lines.size() + 1 == limit)
            break;  // the word that did not fit is the last line; later words are dropped
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    if (lines.size() > limit)
        lines.resize(limit);
    return lines;
}

std::string fittedWithEllipsis(std::string line, double width, double fontSize,
                               const TextMeasurer& measure) {
    if (measure(line, fontSize).width <= width)
        return line;
    WordWrap options;
    options.width = width;
    options.fontSize = fontSize;
    return endedWithEllipsis(std::move(line), options, measure);
}

}  // namespace coralith
