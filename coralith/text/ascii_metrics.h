// The character-cell metrics of box-drawing text: one cell is 7 points across and 14 down,
// and texts are measured in whole cells, so the layouts place boxes on the cell grid.
#pragma once

#include <string>
#include <string_view>

#include "coralith/layout/text_measurer.h"
#include "coralith/terminal/ansi_color.h"

namespace coralith {

// Characters (user-perceived) of the longest "\n"-separated line; "" gives 0. A wide
// ideograph counts 1: this is a character count, not the terminal's display width.
int displayColumns(std::string_view text);

namespace ASCIIMetrics {

inline constexpr double cw = 7;   // points per character column
inline constexpr double ch = 14;  // points per character row

// A label as the text shows it: a Markdown label or one holding character codes as its
// plain text ("\n" between its lines); any other as written.
std::string shownText(std::string_view label);

// The shown text's max(displayColumns, 1) × 7 by max(lines, 1) × 14; the font size is
// ignored, so node and edge labels measure alike.
TextMeasurer measurer();

}  // namespace ASCIIMetrics

namespace MermaidPalette {

inline constexpr ANSIColor deepTeal{18, 60, 74};
inline constexpr ANSIColor brightTeal{47, 163, 155};
inline constexpr ANSIColor seafoam{57, 214, 197};
inline constexpr ANSIColor coral{255, 143, 163};
inline constexpr ANSIColor lavender{201, 182, 255};

}  // namespace MermaidPalette
}  // namespace coralith
