#include "coralith/layout/word_wrap.h"

#include <algorithm>
#include <array>

#include "base/code_points.h"
#include "base/text.h"
#include "coralith/layout/label_lines.h"

#include <unicode/uchar.h>

namespace coralith {

namespace {

// The line with "…" at its end, characters taken off until it fits `width`; at least one
// character stays before the mark. Plain ASCII holds one character per byte (a CR LF pair
// excepted); other text is split into its characters once.
std::string endedWithEllipsis(std::string_view line, const WordWrap& options,
                              const TextMeasurer& measure) {
    static constexpr std::string_view kEllipsis = "\u2026";
    const bool bytewise = std::all_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != '\r';
    });
    const std::vector<std::string_view> characters =
        bytewise ? std::vector<std::string_view>{} : base::text::graphemes(line);
    const auto isSpace = [&](std::size_t i) {
        return bytewise ? line[i] == ' ' : characters[i] == " ";
    };
    std::size_t kept = bytewise ? line.size() : characters.size();
    std::size_t size = line.size();
    std::string marked;
    marked.reserve(size + kEllipsis.size());
    // Whether `marked` holds the line as cut to `size` now.
    bool current = false;
    const auto markedWidth = [&] {
        marked.assign(line.substr(0, size)).append(kEllipsis);
        current = true;
        return measure(marked, options.fontSize).width;
    };
    while (kept > 1 && markedWidth() > options.width) {
        --kept;
        size -= bytewise ? 1 : characters[kept].size();
        while (size > 1 && isSpace(kept - 1)) {
            size -= 1;  // the mark follows the last letter, not a space
            --kept;
        }
        current = false;
    }
    if (!current)
        marked.assign(line.substr(0, size)).append(kEllipsis);
    return marked;
}

// Whether a line may break between two characters of a word, as in the scripts written
// without spaces: next to an ideograph, a kana or a Hangul syllable, unless the second cannot
// open a line (a closing mark, a small kana, a long vowel mark, a combining mark) or the first
// cannot end one (an opening mark).
bool breaksBetween(char32_t before, char32_t after) {
    const auto lineBreak = [](char32_t c) {
        return static_cast<ULineBreak>(
            u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK));
    };
    const auto standsAlone = [](ULineBreak c) {
        return c == U_LB_IDEOGRAPHIC || c == U_LB_H2 || c == U_LB_H3;
    };
    const ULineBreak first = lineBreak(before);
    const ULineBreak second = lineBreak(after);
    if (!standsAlone(first) && !standsAlone(second))
        return false;
    switch (second) {
        case U_LB_CLOSE_PUNCTUATION:
        case U_LB_CLOSE_PARENTHESIS:
        case U_LB_EXCLAMATION:
        case U_LB_INFIX_NUMERIC:
        case U_LB_BREAK_SYMBOLS:
        case U_LB_NONSTARTER:
        case U_LB_CONDITIONAL_JAPANESE_STARTER:
        case U_LB_COMBINING_MARK:
        case U_LB_ZWJ:
        case U_LB_GLUE:
        case U_LB_QUOTATION:
        case U_LB_INSEPARABLE:
        case U_LB_POSTFIX_NUMERIC:
            return false;
        default:
            break;
    }
    return first != U_LB_OPEN_PUNCTUATION && first != U_LB_QUOTATION && first != U_LB_GLUE &&
           first != U_LB_ZWJ && first != U_LB_PREFIX_NUMERIC;
}

// The end of the word piece that reaches `end`, past ASCII that cannot break: the next space,
// or the next place inside the word where the line may break.
std::size_t pieceEndBeyondAscii(std::string_view text, std::size_t end) {
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    for (; end < text.size() && text[end] != ' '; ++end) {
        if (continues(text[end]))
            continue;
        if (static_cast<unsigned char>(text[end]) < 0x80 &&
            static_cast<unsigned char>(text[end - 1]) < 0x80)
            continue;
        const auto before = base::text::codePointBefore(text, end);
        const auto after = base::text::codePointAt(text, end);
        if (before && after && breaksBetween(before->value, after->value))
            break;
    }
    return end;
}

// The end of the word piece that starts at `start`: the next space, or the next place inside
// the word where the line may break. Printable ASCII never breaks but at a space, and is
// passed with one comparison a byte (bytes beyond ASCII are negative as signed chars).
inline std::size_t pieceEnd(std::string_view text, std::size_t start) {
    std::size_t end = start + 1;
    while (end < text.size() && static_cast<signed char>(text[end]) > ' ')
        ++end;
    if (end == text.size() || text[end] == ' ')
        return end;
    return pieceEndBeyondAscii(text, end);
}

// The text as the only line, copied once (a braced list would copy it twice).
std::vector<std::string> asOneLine(std::string_view text) {
    std::vector<std::string> lines;
    lines.emplace_back(text);
    return lines;
}

}  // namespace

std::vector<std::string> wrapWords(std::string_view text, const WordWrap& options,
                                   const TextMeasurer& measure) {
    if (options.maxLines < 1)
        return {};
    // A line written with single spaces that fits whole is its own wrapping. The spacing is
    // looked at only once the line is known to fit.
    if (!text.empty() && text.front() != ' ' && text.back() != ' ' &&
        measure(text, options.fontSize).width <= options.width &&
        text.find("  ") == std::string_view::npos)
        return asOneLine(text);
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        if (options.whenEmpty == WordWrap::WhenEmpty::textAsIs)
            return asOneLine(text);
        return {};
    }
    const std::size_t limit = static_cast<std::size_t>(options.maxLines);
    std::vector<std::string> lines;
    lines.reserve(std::min<std::size_t>(limit, 4));
    // The line being filled is the stretch [lineBegin, lineEnd) of the text while its words
    // stand one space apart there; words written further apart are joined in `joined`.
    std::size_t lineBegin = std::string_view::npos;
    std::size_t lineEnd = 0;
    bool rejoined = false;
    std::string joined;
    std::string candidateBuffer;
    const auto currentLine = [&]() -> std::string_view {
        return rejoined ? std::string_view(joined) : text.substr(lineBegin, lineEnd - lineBegin);
    };
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (true) {
        // A piece that follows the last one with no space between is part of the same word.
        const std::size_t last = start;
        while (start < size && text[start] == ' ')
            ++start;
        if (start == size)
            break;
        const bool glued = start == last && lineBegin != std::string_view::npos;
        const std::size_t end = pieceEnd(text, start);
        if (lineBegin == std::string_view::npos) {
            lineBegin = start;
            lineEnd = end;
            start = end;
            continue;
        }
        const bool contiguous = !rejoined && start == lineEnd + (glued ? 0 : 1);
        std::string_view candidate;
        if (contiguous) {
            candidate = text.substr(lineBegin, end - lineBegin);
        } else {
            candidateBuffer.assign(currentLine())
                .append(glued ? "" : " ")
                .append(text.substr(start, end - start));
            candidate = candidateBuffer;
        }
        if (measure(candidate, options.fontSize).width <= options.width) {
            if (contiguous) {
                lineEnd = end;
            } else {
                std::swap(joined, candidateBuffer);
                rejoined = true;
            }
            start = end;
            continue;
        }
        if (options.markCut && lines.size() + 1 == limit) {
            lines.push_back(endedWithEllipsis(currentLine(), options, measure));
            return lines;
        }
        lines.emplace_back(currentLine());
        lineBegin = start;
        lineEnd = end;
        rejoined = false;
        start = end;
        // The word that did not fit is the last line; later words are dropped.
        if (!options.markCut && lines.size() + 1 >= limit)
            break;
    }
    lines.emplace_back(currentLine());
    if (lines.size() > limit)
        lines.resize(limit);
    return lines;
}

namespace {

// Whether a byte of the text may open a written line break: a "<br>" tag, the "\\n" escape, an
// ASCII newline or the first byte of U+0085, U+2028 and U+2029. One table look a byte keeps the
// common text, which has none, as cheap as before.
bool mayBreakLines(std::string_view text) {
    static constexpr std::array<bool, 256> kOpens = [] {
        std::array<bool, 256> opens{};
        for (const unsigned char byte : std::string_view("<\\\n\v\f\r\xC2\xE2"))
            opens[byte] = true;
        return opens;
    }();
    for (const char c : text)
        if (kOpens[static_cast<unsigned char>(c)])
            return true;
    return false;
}

}  // namespace

std::vector<std::string> wrapWrittenLines(std::string_view text, const WordWrap& options,
                                          const TextMeasurer& measure) {
    if (!mayBreakLines(text) || DiagramLayoutEngine::plainLine(text) || options.maxLines < 1)
        return wrapWords(text, options, measure);
    const auto limit = static_cast<std::size_t>(options.maxLines);
    const std::vector<std::string> written = DiagramLayoutEngine::brLines(text);
    std::vector<std::string> lines;
    for (const std::string& line : written) {
        if (lines.size() == limit) {
            // Written lines are left out: the last one kept says so when asked.
            if (options.markCut && !base::text::endsWith(lines.back(), "\u2026"))
                lines.back() = endedWithEllipsis(lines.back(), options, measure);
            break;
        }
        WordWrap rest = options;
        rest.maxLines = static_cast<int>(limit - lines.size());
        for (std::string& wrapped : wrapWords(line, rest, measure))
            lines.push_back(std::move(wrapped));
    }
    if (lines.empty() && options.whenEmpty == WordWrap::WhenEmpty::textAsIs)
        return asOneLine(text);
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
