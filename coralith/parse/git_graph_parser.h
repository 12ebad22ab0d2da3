// Reads the body of a git graph by replaying its commands ("commit", "branch", "checkout",
// "switch", "cherry-pick", "merge") on a small model of branches that starts on the main
// branch ("main" unless the text's init directive names another). Where that branch is
// "main", "master" names it too until a branch of that name is made, as older graphs wrote.
#pragma once

#include <optional>

#include "coralith/model/hierarchy_records.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::MermaidParser {

// No result when no commit, cherry-pick or merge was made. The header ("gitGraph TB:")
// gives the direction: "TB" top to bottom, "BT" bottom to top, anything else left to right.
// `mainBranch` names the branch the history starts on; an empty name stands for "main".
std::optional<GitGraph> parseGitGraph(std::string_view header, const BodyLines& body,
                                      std::string_view mainBranch = "main");

}  // namespace coralith::MermaidParser
