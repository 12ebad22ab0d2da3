// What a label says, for the outputs that write text rather than draw it (SVG, the scene,
// the box-drawing text, alternative texts): its character codes decoded and, for a
// Markdown label, its emphasis as runs and its markers gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "coralith/layout/markdown_label.h"

namespace coralith::DiagramLayoutEngine {

// The label's display lines as runs: a Markdown label's lines with their emphasis, any
// other label's lines (see brLines) each as one plain run. Codes are decoded.
std::vector<std::vector<EmphasisRun>> styledLabelLines(std::string_view label);

// True when the label is a Markdown label with some bold or italic run.
bool hasEmphasis(const std::vector<std::vector<EmphasisRun>>& lines);

// The label as plain text: codes decoded, Markdown markers removed, its display lines
// joined by `separator`. Text without codes, markup or line breaks comes back unchanged.
std::string plainLabel(std::string_view label, std::string_view separator = "\n");

}  // namespace coralith::DiagramLayoutEngine
