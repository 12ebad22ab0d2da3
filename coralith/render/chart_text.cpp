#include "coralith/render/chart_text.h"

#include <QPainter>

#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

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

void drawBackedLabel(const std::string& text, Point center, double size, FontWeight weight,
                     const QColor& color, const QColor& backing, QPainter& painter,
                     FontWeight plateWeight) {
    const Size box = measure(text, size, plateWeight);
    fillRect(painter,
             {center.x - box.width / 2 - 3, center.y - box.height / 2 - 3, box.width + 6,
              box.height + 6},
             backing);
    drawText(text, center, size, weight, color, painter);
}

void drawRotated(const std::string& text, Point center, double size, FontWeight weight,
                 const QColor& color, QPainter& painter) {
    if (text.empty() || !isFinite(center)) {
        return;
    }
    painter.save();
    painter.translate(qt(center));
    painter.rotate(-90);
    drawText(text, {0, 0}, size, weight, color, painter);
    painter.restore();
}

}  // namespace coralith::DiagramRenderer
