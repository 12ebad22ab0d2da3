#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

void draw(const EventModelingLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const QColor hairline = theme.hairline().qcolor();
    for (std::size_t i = 0; i < layout.lanes.size(); ++i) {
        const auto& lane = layout.lanes[i];
        if (i % 2 == 1) {
            fillRect(painter, lane.band, theme.hairline().at(0.05));
        }
        strokeRect(painter, lane.band, solidPen(hairline, 1));
        drawLeftAligned(lane.name, {lane.band.minX() + 6, lane.band.minY() + 10}, 9,
                        FontWeight::semibold, theme.tertiaryTextColor().qcolor(), painter);
    }
    const QColor connector = theme.secondaryTextColor().at(0.6);
    const QPen pen = solidPen(connector, 1.2);
    for (const auto& line : layout.connectors) {
        if (line.size() < 2) {
            continue;
        }
        QPainterPath path;
        addPolyline(path, line, false);
        strokePath(painter, path, pen);
        fillArrowhead(painter, line.back(), direction(line[line.size() - 2], line.back()),
                      theme.canvas().qcolor(), connector);
    }
    for (const auto& frame : layout.frames) {
        const ThemeColor& c = theme.categoricalColor(frame.colorIndex);
        fillAndStroke(painter, roundedRectPath(frame.frame, 4), c.at(0.22), c.qcolor(), 1.2);
        drawText(frame.entity, frame.frame.center(), 10.5, FontWeight::regular,
                 theme.ink().qcolor(), painter);
    }
}

}  // namespace coralith::DiagramRenderer
