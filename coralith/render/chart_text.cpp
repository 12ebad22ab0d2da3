#include "coralith/render/chart_text.h"

#include "coralith/render/diagram_text.h"

namespace coralith::DiagramRenderer {

void drawChartTitle(const std::optional<std::string>& title, Size size, const DiagramTheme& theme,
                    QPainter& painter) {
    if (title && !title->empty()) {
        drawText(*title, {size.width / 2, 14}, 12.5, FontWeight::semibold, theme.ink().qcolor(),
                 painter);
    }
}

void drawLeftAligned(const std::string& text, Point start, double size, FontWeight weight,
                     const QColor& color, QPainter& painter) {
    const double w = measure(text, size, weight).width;
    drawText(text, {start.x + w / 2, start.y}, size, weight, color, painter);
}

void drawRightAligned(const std::string& text, Point end, double size, FontWeight weight,
                      const QColor& color, QPainter& painter) {
    const double w = measure(text, size, weight).width;
    drawText(text, {end.x - w / 2, end.y}, size, weight, color, painter);
}

}  // namespace coralith::DiagramRenderer
