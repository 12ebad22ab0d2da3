// Text placement shared by the drawing routines: the chart's own title band, labels that
// start or end at a point (measured at their size and weight, then drawn centred), labels
// on a backing plate, and labels turned to read from bottom to top.
#pragma once

#include <optional>
#include <string>

#include <QColor>

#include "coralith/layout/geometry.h"
#include "coralith/render/diagram_fonts.h"
#include "coralith/render/diagram_theme.h"

class QPainter;

namespace coralith::DiagramRenderer {

// A present, non-empty title centred at (width / 2, 14), 12.5 pt semibold, in ink.
void drawChartTitle(const std::optional<std::string>& title, Size size, const DiagramTheme& theme,
                    QPainter& painter);
// The text begins at `start.x`, centred on `start.y`.
void drawLeftAligned(const std::string& text, Point start, double size, FontWeight weight,
                     const QColor& color, QPainter& painter);
// The text ends at `end.x`, centred on `end.y`.
void drawRightAligned(const std::string& text, Point end, double size, FontWeight weight,
                      const QColor& color, QPainter& painter);

// The text's box measured at `size` in `plateWeight`, grown by 3 points on every side and
// filled with `backing`, then the text centred on `center` in `weight`. An empty text still
// gets its (small) plate.
void drawBackedLabel(const std::string& text, Point center, double size, FontWeight weight,
                     const QColor& color, const QColor& backing, QPainter& painter,
                     FontWeight plateWeight = FontWeight::regular);
// The text centred on `center`, turned by −90° about it so that it reads from bottom to top.
void drawRotated(const std::string& text, Point center, double size, FontWeight weight,
                 const QColor& color, QPainter& painter);

}  // namespace coralith::DiagramRenderer
