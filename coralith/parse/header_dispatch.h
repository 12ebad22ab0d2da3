// Internal to the parser entry and its diagnosis: the limit test and the keyword table.
#pragma once

#include <optional>
#include <string_view>

namespace coralith::MermaidParser {

// More than maxTextSize user-perceived characters.
bool exceedsTextLimit(std::string_view source);
// The dispatch keyword the header line begins with, if any.
std::optional<std::string_view> recognizedKeyword(std::string_view header);

}  // namespace coralith::MermaidParser
