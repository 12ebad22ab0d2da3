// Reads a git history listing (one commit a line: hash, optional parent hashes, optional
// ref decoration, subject; git's graph drawing at the left is allowed) into a commit graph:
// commits linked to the parents found in the same text, parents first, each on a branch
// named by the decorations or carried along first-parent chains.
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "coralith/model/hierarchy_records.h"
#include "coralith/parse/parse_diagnostic.h"

namespace coralith::GitLogParser {

// Nothing for more than 50,000 characters, no commit line, more than 500 parent links,
// or links that form a cycle.
std::optional<GitGraph> parse(std::string_view source);
// The graph, or why there is none: the character limit, no commit line, the parent links
// over the limit (with their count), or a cycle.
std::variant<GitGraph, ParseDiagnostic> read(std::string_view source);
// Empty when the text gives a graph; otherwise the one reason it does not.
std::vector<ParseDiagnostic> diagnose(std::string_view source);

}  // namespace coralith::GitLogParser
