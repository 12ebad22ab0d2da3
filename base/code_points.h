// Walking UTF-8 text code point by code point while keeping byte offsets, for scanners
// that must report where in the text something stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace base::text {

struct CodePointAt {
    std::size_t offset = 0;  // byte offset of the first byte
    std::size_t length = 0;  // bytes
    char32_t value = 0;      // U+FFFD for an invalid sequence
};

// Every code point of the text in order; an invalid sequence counts as one U+FFFD.
std::vector<CodePointAt> codePointsWithOffsets(std::string_view text);
// The code point that starts at byte `offset`; nothing at the end of the text.
std::optional<CodePointAt> codePointAt(std::string_view text, std::size_t offset);
// The code point that ends just before byte `end`; nothing at the start of the text.
std::optional<CodePointAt> codePointBefore(std::string_view text, std::size_t end);

}  // namespace base::text
