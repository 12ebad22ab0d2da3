// How every consumer of label text reads line breaks: "<br>" tags (any case, with or
// without attributes and closing slash), the two characters backslash and n, and the
// newline characters themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coralith::DiagramLayoutEngine {

// The non-empty display lines of a label, each trimmed of horizontal white space, with its
// character codes ("#quot;", "#9829;") decoded.
std::vector<std::string> brLines(std::string_view text);

// The display lines joined with single spaces, or the trimmed text when there are none.
std::string flattenLines(std::string_view text);

}  // namespace coralith::DiagramLayoutEngine
