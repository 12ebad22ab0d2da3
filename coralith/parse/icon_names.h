// Icon names as flowchart labels write them ("fa:fa-car Carro", "fab:fa-github"): no icon
// font is drawn, so labels are shown without them and the slide says so.
#pragma once

#include <string>
#include <string_view>

namespace coralith::MermaidParser {

// True when the text names an icon at the start of one of its words.
bool holdsIconName(std::string_view text);

// The text without its icon names, each with the blank after it.
std::string withoutIconNames(std::string_view text);

}  // namespace coralith::MermaidParser
