#include "coralith/parse/icon_names.h"

#include <optional>
#include <utility>

#include "base/text.h"

namespace coralith::MermaidParser {
namespace {

// Where the icon name that starts at or after `from` begins and its length with the blank
// after it: "fa:fa-car", "fab:fa-github", "fas:fa-user-plus" at the start of a word.
std::optional<std::pair<std::size_t, std::size_t>> iconNameAt(std::string_view text,
                                                              std::size_t from) {
    for (std::size_t colon = text.find(":fa-", from); colon != std::string_view::npos;
         colon = text.find(":fa-", colon + 1)) {
        std::size_t start = colon;
        while (start > 0 && text[start - 1] >= 'a' && text[start - 1] <= 'z')
            --start;
        const std::string_view prefix = text.substr(start, colon - start);
        const bool wordStart = start == 0 || !base::text::isAsciiAlphanumeric(text[start - 1]);
        if (!wordStart || prefix.size() < 2 || prefix.size() > 3 || prefix.substr(0, 2) != "fa")
            continue;
        std::size_t end = colon + 4;
        while (end < text.size() &&
               (base::text::isAsciiAlphanumeric(text[end]) || text[end] == '-'))
            ++end;
        if (end == colon + 4)
            continue;
        if (end < text.size() && text[end] == ' ')
            ++end;
        return std::pair{start, end - start};
    }
    return std::nullopt;
}

}  // namespace

std::string withoutIconNames(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    while (const auto icon = iconNameAt(text, at)) {
        out.append(text.substr(at, icon->first - at));
        at = icon->first + icon->second;
    }
    out.append(text.substr(at));
    return out;
}

bool holdsIconName(std::string_view text) {
    return iconNameAt(text, 0).has_value();
}

}  // namespace coralith::MermaidParser
