// Reads a git history listing (one commit a line: hash, optional parent hashes, optional
// ref decoration, subject; git's graph drawing at the left is allowed) into a commit graph:
// commits linked to the parents found in the same text, parents first, each on a branch
// named by the decorations or carried along first-parent chains.
#pragma once

#include <optional>
#include <string_view>

#include "coralith/model/hierarchy_records.h"

namespace coralith::GitLogParser {

// Nothing for more than 50,000 characters, no commit line, more than 500 parent links,
// or links that form a cycle.
std::optional<GitGraph> parse(std::string_view source);

}  // namespace coralith::GitLogParser
