#include "coralith/layout/label_lines.h"

#include <exception>
#include <memory>

#include "base/regex.h"
#include "base/text.h"
#include "coralith/layout/entity_codes.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// Built once, on first use, and only read afterwards. When ICU refuses the pattern the
// tags stay in the text and only the other break rules apply.
const base::Regex* brTagRegex() {
    static const std::unique_ptr<base::Regex> regex = []() -> std::unique_ptr<base::Regex> {
        try {
            return std::make_unique<base::Regex>(R"(<br\b[^>]*>)",
                                                 base::Regex::Options{.caseInsensitive = true});
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return regex.get();
}

}  // namespace

std::vector<std::string> brLines(std::string_view text) {
    std::string replaced(text);
    if (const base::Regex* regex = brTagRegex())
        replaced = regex->replaceAll(replaced, "\n");
    replaced = base::text::replaceAll(replaced, "\\n", "\n");

    std::vector<std::string> lines;
    const std::u32string codePoints = base::text::toUtf32(replaced);
    std::size_t start = 0;
    const auto takePiece = [&](std::size_t end) {
        const std::string piece =
            base::text::fromUtf32(std::u32string_view(codePoints).substr(start, end - start));
        const std::string_view trimmed = base::text::trimWhitespace(piece);
        if (!trimmed.empty())
            lines.push_back(decodeEntityCodes(trimmed));
    };
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        if (base::text::isNewline(codePoints[i])) {
            takePiece(i);
            start = i + 1;
        }
    }
    takePiece(codePoints.size());
    return lines;
}

std::string flattenLines(std::string_view text) {
    const std::vector<std::string> lines = brLines(text);
    if (lines.empty())
        return std::string(base::text::trimWhitespace(text));
    return base::text::join(lines, " ");
}

}  // namespace coralith::DiagramLayoutEngine
