#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

void drawSectionBand(const TimelineLayout::SectionBand& band, const DiagramTheme& theme,
                     QPainter& painter) {
    fillPath(painter, roundedRectPath(band.frame, 6),
             theme.categoricalColor(band.colorIndex).at(0.1));
    drawLeftAligned(band.name, TimelineLayout::sectionHeadingStart(band.frame),
                    TimelineLayout::sectionHeadingSize, FontWeight::semibold,
                    theme.tertiaryTextColor().qcolor(), painter);
}

void draw(const TimelineLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    drawChartTitle(layout.title, layout.size, theme, painter);
    for (const auto& band : layout.sections) {
        drawSectionBand(band, theme, painter);
    }
    for (const auto& piece : layout.spinePieces()) {
        strokeLine(painter, {layout.spineX, piece.top}, {layout.spineX, piece.bottom},
                   solidPen(theme.ink().at(0.25), 2));
    }
    for (const auto& period : layout.periods) {
        if (!period.events.empty()) {
            strokeLine(painter, period.dot, {period.events.front().frame.minX(), period.dot.y},
                       solidPen(theme.ink().at(0.18), 1));
        }
        fillPath(painter, ellipsePath(Rect::centeredAt(period.dot, {8, 8})),
                 theme.accent().qcolor());
        drawRightAligned(period.label, period.labelPoint, 10.5, FontWeight::semibold,
                         theme.secondaryTextColor().qcolor(), painter);
        for (const auto& event : period.events) {
            const ThemeColor& c = theme.categoricalColor(event.colorIndex);
            fillPath(painter, roundedRectPath(event.frame, 5), c.at(0.16));
            strokePath(painter, roundedRectPath(event.frame.outset(-0.5, -0.5), 5),
                       solidPen(c.at(0.45), 1));
            if (event.lines.empty())
                drawLeftAligned(event.text, {event.frame.minX() + 10, event.frame.midY()}, 10.5,
                                FontWeight::regular, theme.ink().qcolor(), painter);
            for (std::size_t i = 0; i < event.lines.size(); ++i)
                drawLeftAligned(event.lines[i], event.lineStart(i), 10.5, FontWeight::regular,
                                theme.ink().qcolor(), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
