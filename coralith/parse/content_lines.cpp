#include "coralith/parse/content_lines.h"

#include "base/text.h"

namespace coralith::parsing {

std::vector<ContentLine> contentLines(std::string_view text) {
    std::vector<ContentLine> lines;
    std::size_t number = 0;
    for (const std::string_view piece : base::text::splitLines(text)) {
        ++number;
        const std::string_view trimmed = base::text::trimWhitespace(piece);
        if (!trimmed.empty() && !base::text::startsWith(trimmed, "%%")) {
            lines.push_back({number, trimmed});
        }
    }
    return lines;
}

}  // namespace coralith::parsing
