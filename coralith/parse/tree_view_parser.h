// Reads a tree view from its whole text: folders and files nested by indentation, possibly
// pasted with the box-drawing characters of a terminal tree listing.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/tree_view_diagram.h"

namespace coralith::MermaidParser {

// `source` is the whole diagram text, header line included. No result without an entry.
std::optional<TreeViewDiagram> parseTreeView(std::string_view source);

}  // namespace coralith::MermaidParser
