#include "coralith/layout/word_wrap.h"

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

}  // namespace

std::vector<std::string> wrapWords(std::string_view text, const WordWrap& options,
                                   const TextMeasurer& measure) {
    if (options.maxLines < 1)
        return {};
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
        lines.push_back(std::move(current));
        current = std::string(word);
        if (lines.size() + 1 == limit)
            break;  // the word that did not fit is the last line; later words are dropped
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    if (lines.size() > limit)
        lines.resize(limit);
    return lines;
}

}  // namespace coralith
