// Pieces the summary sentence and the narration share: names in typographic quotation marks
// and the sentences made of the author's accessible title and description.
#pragma once

#include <string>
#include <string_view>

#include "coralith/parse/diagram_metadata.h"

namespace coralith::MermaidAltText {

// “text”, with U+201C and U+201D, the text as its label shows it (codes decoded, Markdown
// markers removed, display lines joined by spaces).
std::string inQuotes(std::string_view text);
// The heading (accessible title, else the front-matter title; an empty one included) and
// the accessible description, each trimmed of horizontal white space and ended with a full
// stop unless it ends in ".", "!" or "?"; then `sentence`; joined by single spaces.
std::string withMetadata(const DiagramMetadata& metadata, std::string sentence);

}  // namespace coralith::MermaidAltText
