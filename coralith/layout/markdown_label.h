// Markdown strings in labels: a label written between backticks ("`**bold** and *italic*`")
// is shown formatted, its emphasis markers taken as bold and italic runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coralith::DiagramLayoutEngine {

// The text between the backticks of a Markdown label (trimmed, at least two characters,
// first and last a backtick); nothing for any other label.
std::optional<std::string_view> markdownLabelBody(std::string_view label);

struct EmphasisRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool operator==(const EmphasisRun&) const = default;
};

// One line of a Markdown label as runs: "**" or "__" around text make it bold, "*" or "_"
// italic ("_" only at a word's edge, so snake_case stays), "***" both. A marker without a
// partner is text. Neighbouring runs of one style are merged; no run is empty.
std::vector<EmphasisRun> emphasisRuns(std::string_view line);

}  // namespace coralith::DiagramLayoutEngine
