// Reads the body of a block diagram: a "columns" line, rows of block tokens such as
// "a['Hello'] b(Soft) c((Ring)) space", and edges such as "a -->|yes| b".
#pragma once

#include <optional>

#include "coralith/model/block_diagram.h"
#include "coralith/parse/left_out.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no block other than filler cells was read.
std::optional<BlockDiagram> parseBlock(const BodyLines& body);

// The body lines holding a block whose outline is drawn as a plain box.
std::vector<LeftOutLine> blockLeftOut(const BodyLines& body);

}  // namespace coralith::MermaidParser
