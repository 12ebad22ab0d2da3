#include "base/code_points.h"

#include <cstdint>

#include <unicode/utf8.h>

namespace base::text {
namespace {

CodePointAt decode(std::string_view text, std::size_t offset) {
    auto index = static_cast<std::int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(text.data(), index, static_cast<std::int32_t>(text.size()), c);
    return {offset, static_cast<std::size_t>(index) - offset,
            c < 0 ? U'\uFFFD' : static_cast<char32_t>(c)};
}

}  // namespace

std::vector<CodePointAt> codePointsWithOffsets(std::string_view text) {
    std::vector<CodePointAt> points;
    points.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        points.push_back(decode(text, offset));
        offset += points.back().length;
    }
    return points;
}

std::optional<CodePointAt> codePointAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return std::nullopt;
    }
    return decode(text, offset);
}

std::optional<CodePointAt> codePointBefore(std::string_view text, std::size_t end) {
    if (end == 0 || end > text.size()) {
        return std::nullopt;
    }
    auto index = static_cast<std::int32_t>(end);
    UChar32 c = 0;
    U8_PREV(text.data(), 0, index, c);
    const auto start = static_cast<std::size_t>(index);
    return CodePointAt{start, end - start, c < 0 ? U'\uFFFD' : static_cast<char32_t>(c)};
}

}  // namespace base::text
