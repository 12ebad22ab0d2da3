// What a diagram's text states that its drawing leaves out on purpose, so the author can be
// told: each kind of statement once per text, in order of first appearance. Only the kinds
// whose drawing leaves something out are looked at; every other text gives nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace coralith::MermaidParser {

enum class LeftOut : std::uint8_t {
    stateNotes,          // "note … of S" in a state diagram
    stateConcurrency,    // "--" between the regions of a composite state
    blockGroupFrames,    // "block:id" … "end": the group's blocks are placed, no frame drawn
    gitCommitTypes,      // "commit type: HIGHLIGHT" and the like: every dot is drawn alike
    gitBranchOrder,      // "branch name order: 2": lanes follow the order of declaration
    mindmapDecorations,  // "::icon(…)" and ":::class" lines
    mindmapNodeShapes,   // shapes written on nodes below the root: drawn as boxes
};

std::vector<LeftOut> leftOut(std::string_view source);

}  // namespace coralith::MermaidParser
