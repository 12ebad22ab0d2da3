// Character codes in diagram labels: "#name;" for a named character ("#quot;", "#amp;",
// "#hearts;") and "#9829;" or "#x2665;" for a code point, as the diagram language writes
// characters that its own syntax would otherwise take, and the same codes in HTML's form
// ("&quot;", "&#9829;", "&#x2665;"), which labels are shown as in other tools, HTML's Latin-1
// names without their ";" ("&nbsp") included.
#pragma once

#include <string>
#include <string_view>

namespace coralith::DiagramLayoutEngine {

// Every code replaced by its character. An unknown name, a control character, a surrogate
// or a number past U+10FFFF stays as written.
std::string decodeEntityCodes(std::string_view text);

// True when the text may hold a code (it holds "#" or "&" before a ";", or "&" before a
// letter), so callers can skip the copy for plain text.
bool mayHoldEntityCodes(std::string_view text);

}  // namespace coralith::DiagramLayoutEngine
