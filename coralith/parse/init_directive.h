// The settings a Mermaid text carries in its init directives ("%%{init: {...}}%%", also
// spelt "initialize"): an object written as JSON whose strings may stand in single quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace coralith::parsing {

// The text at `section`.`key` of the text's init directives ("gitGraph", "mainBranchName"),
// the last directive that sets it winning. No result when no directive sets it to text, or
// when a directive cannot be read.
std::optional<std::string> initSetting(std::string_view text, std::string_view section,
                                       std::string_view key);

}  // namespace coralith::parsing
