// Unicode text rules shared by every layer. Text is UTF-8 in std::string; a "character"
// is a user-perceived character (an extended grapheme cluster), as users count them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base::text {

// Grapheme clusters.
std::size_t graphemeCount(std::string_view text);
std::vector<std::string_view> graphemes(std::string_view text);
// The first `count` characters (all of them when there are fewer).
std::string_view graphemePrefix(std::string_view text, std::size_t count);
// The last `count` characters.
std::string_view graphemeSuffix(std::string_view text, std::size_t count);

// Code points.
std::u32string toUtf32(std::string_view text);
std::string fromUtf32(std::u32string_view text);
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);
std::string fromCodePoint(char32_t codePoint);
bool isValidUtf8(std::string_view text);
// Invalid UTF-8 sequences become U+FFFD.
std::string sanitizeUtf8(std::string_view text);

// White space. "Spaces and tabs" is the ASCII pair; "whitespace" is Unicode's horizontal
// white space (space separators and tab); "whitespace and newlines" adds line and
// paragraph separators, U+000A to U+000D and U+0085.
bool isSpaceOrTab(char32_t c);
bool isWhitespace(char32_t c);
bool isWhitespaceOrNewline(char32_t c);
bool isNewline(char32_t c);
std::string_view trimSpacesAndTabs(std::string_view text);
std::string_view trimWhitespace(std::string_view text);
std::string_view trimWhitespaceAndNewlines(std::string_view text);
// True when the text holds nothing but whitespace and newlines.
bool isBlank(std::string_view text);

// Line ends: CR LF and lone CR become LF.
std::string normalizeLineEnds(std::string_view text);
// Splits on LF; "a\n" gives {"a", ""}, "" gives {""}.
std::vector<std::string_view> splitLines(std::string_view text);
std::vector<std::string_view> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Normal forms and comparisons.
std::string nfc(std::string_view text);
std::string nfd(std::string_view text);
// Equal under Unicode canonical equivalence (é as one code point or as e + U+0301).
bool canonicallyEqual(std::string_view a, std::string_view b);
// Full Unicode case folding, for case-insensitive comparison.
std::string caseFold(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Locale-independent (root) case mapping.
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// Decomposes and drops combining marks: "Introdução" becomes "Introducao".
std::string foldDiacritics(std::string_view text);

// ASCII helpers for syntax that is ASCII by definition.
char asciiLower(char c);
std::string asciiLowercased(std::string_view text);
bool isAsciiDigit(char c);
bool isAsciiLetter(char c);
bool isAsciiAlphanumeric(char c);

// Strict percent-decoding: "%" must be followed by two hexadecimal digits, and the
// decoded bytes must be valid UTF-8; otherwise there is no result.
std::optional<std::string> percentDecode(std::string_view text);
// Percent-encodes every byte outside the unreserved set (letters, digits, "-._~") and
// outside `keep`.
std::string percentEncode(std::string_view text, std::string_view keep = {});

}  // namespace base::text
