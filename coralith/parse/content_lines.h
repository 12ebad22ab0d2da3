// The lines of a diagram text that carry content: the text cut at line feeds, each piece
// trimmed of white space (space separators and tabs, never line breaks), without empty
// pieces and without "%%" comment and directive lines (a directive written over several
// lines, up to the line that closes it with "}%%", goes whole). The first one is the header.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace coralith::parsing {

struct ContentLine {
    std::size_t number = 0;  // 1-based position among all the lines of the text
    std::string_view text;   // trimmed
};

// `text` must already have line-feed line ends (base::text::normalizeLineEnds).
std::vector<ContentLine> contentLines(std::string_view text);

}  // namespace coralith::parsing
