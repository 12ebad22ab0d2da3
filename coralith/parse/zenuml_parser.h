// Reads the body of a ZenUML diagram: participant declarations ("@Actor Alice"), arrow
// messages ("Alice->Bob: hello"), method calls ("Order.create()") and a title; blocks,
// conditions and braces are read past.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/zenuml_diagram.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result without a participant and a message.
std::optional<ZenUML> parseZenUML(const BodyLines& body);

// Whether the line opens a fragment block ("if(ready) {", "} else if(a.b) {", "while(x) {",
// "try {", "} catch (e) {", "opt {", "par {" …): its messages are read, its frame is not.
bool opensZenUMLFragment(std::string_view line);

}  // namespace coralith::MermaidParser
