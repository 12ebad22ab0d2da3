// What the source readers share: the size gate, counted in user-perceived characters, and
// character classes decided by a character's first code point.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace coralith::import_text {

// The most characters a reader takes, and the most connections (edges, relations, parent
// links) a result may hold.
inline constexpr std::size_t kMaxCharacters = 50000;
inline constexpr std::size_t kMaxConnections = 500;

// The text's characters (a CR LF pair is one), or nothing when there are more than
// kMaxCharacters; counting stops at the first character past the limit.
std::optional<std::vector<std::string_view>> charactersWithinLimit(std::string_view text);

char32_t firstCodePoint(std::string_view character);
// Unicode Alphabetic property of the first code point.
bool isLetter(std::string_view character);
// A Unicode numeric type (digits, letter numbers, fractions …) of the first code point.
bool isNumber(std::string_view character);
bool isLineFeed(std::string_view character);  // "\n" or "\r\n"

}  // namespace coralith::import_text
