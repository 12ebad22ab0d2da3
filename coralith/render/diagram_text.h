// The one text measurer and drawer of every diagram kind, the cache behind the measurer,
// and the content bounds that size a canvas. A label drawn at the size and weight it was
// measured at fills exactly the measured box; labels break into lines at lower-case "<br"
// tags, backslash-n and newline characters, and character codes ("#quot;", "#9829;") show the
// characters they stand for; a label between backticks is Markdown, drawn with its bold and
// italic runs.
#pragma once

#include <string_view>
#include <vector>

#include <QColor>

#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/render/diagram_fonts.h"

class QPainter;

namespace coralith::DiagramRenderer {

// Width = the widest line's advance, height = the sum of the lines' ascent + descent (no
// leading, no spacing between lines). A text of break tags alone measures as "".
Size measure(std::string_view text, double size, FontWeight weight);

// Draws the label centred on `center`, each line centred on its own; leaves the painter's
// state as it found it. Draws nothing for an empty text or a non-finite centre.
void drawText(std::string_view text, Point center, double size, FontWeight weight,
              const QColor& color, QPainter& painter);

// (0, 0, size) grown to cover a 20 × 20 square around every polyline point.
Rect contentBounds(Size size, const std::vector<Route>& edges);

// The measurer every layout is given: measure() at the regular weight, and at the
// semibold one for its titles.
TextMeasurer textMeasurer();

// True when the text holds "<br", "</br", backslash-n or a newline character.
bool hasLineBreak(std::string_view text);

}  // namespace coralith::DiagramRenderer
