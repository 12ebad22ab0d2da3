// Text placement shared by the chart kinds: the chart's own title band, and labels that
// start or end at a point (measured at their size and weight, then drawn centred).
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

}  // namespace coralith::DiagramRenderer
