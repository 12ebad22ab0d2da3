#include <cmath>

#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {
namespace {

void drawMessage(const ZenUMLLayout::Arrow& arrow, const QColor& message, const DiagramTheme& theme,
                 QPainter& painter) {
    const QColor canvas = theme.canvas().qcolor();
    strokeLine(painter, {arrow.fromX, arrow.y}, {arrow.toX, arrow.y}, solidPen(message, 1.3));
    fillArrowhead(painter, {arrow.toX, arrow.y}, std::atan2(0.0, arrow.toX - arrow.fromX), canvas,
                  message);
    if (!arrow.label.empty()) {
        drawBackedLabel(arrow.label, {(arrow.fromX + arrow.toX) / 2, arrow.y - 9}, 10.5,
                        FontWeight::regular, theme.secondaryTextColor().qcolor(), canvas, painter);
    }
}

void drawSelfMessage(const ZenUMLLayout::Arrow& arrow, const QColor& message,
                     const DiagramTheme& theme, QPainter& painter) {
    const double bottom = arrow.y + arrow.selfHeight;
    QPen pen = solidPen(message, 1.3);
    pen.setJoinStyle(Qt::RoundJoin);
    // The loop stops 5 points short of its head, so the line does not blunt the tip.
    QPainterPath path;
    addPolyline(path,
                {{arrow.fromX, arrow.y},
                 {arrow.toX, arrow.y},
                 {arrow.toX, bottom},
                 {arrow.fromX + 5, bottom}},
                false);
    strokePath(painter, path, pen);
    fillArrowhead(painter, {arrow.fromX, bottom}, std::atan2(0.0, arrow.fromX - arrow.toX),
                  theme.canvas().qcolor(), message);
    if (!arrow.label.empty()) {
        drawLeftAligned(arrow.label, {arrow.toX + 6, (arrow.y + bottom) / 2}, 10,
                        FontWeight::regular, theme.secondaryTextColor().qcolor(), painter);
    }
}

void drawParticipant(const ZenUMLLayout::Participant& participant, const DiagramTheme& theme,
                     QPainter& painter) {
    const ThemeColor& c = theme.categoricalColor(participant.colorIndex);
    const Rect& f = participant.frame;
    fillAndStroke(painter, roundedRectPath(f, 6), c.at(0.14), c.at(0.6), 1);
    if (participant.stereotype) {
        drawText(*participant.stereotype, {f.midX(), f.minY() + 12}, 8.5, FontWeight::regular,
                 theme.tertiaryTextColor().qcolor(), painter);
        drawText(participant.name, {f.midX(), f.minY() + 25}, 12, FontWeight::medium,
                 theme.ink().qcolor(), painter);
    } else {
        drawText(participant.name, f.center(), 12, FontWeight::medium, theme.ink().qcolor(),
                 painter);
    }
}

}  // namespace

void draw(const ZenUMLLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    drawChartTitle(layout.title, layout.size, theme, painter);
    const QPen lifeline = dashedPen(theme.hairline().qcolor(), 1, 3, 3);
    for (const auto& participant : layout.participants) {
        strokeLine(painter, {participant.centerX, participant.lifelineTop},
                   {participant.centerX, participant.lifelineBottom}, lifeline);
    }
    const QColor message = theme.ink().at(0.55);
    for (const auto& arrow : layout.arrows) {
        if (arrow.isSelf) {
            drawSelfMessage(arrow, message, theme, painter);
        } else {
            drawMessage(arrow, message, theme, painter);
        }
    }
    for (const auto& participant : layout.participants) {
        drawParticipant(participant, theme, painter);
    }
}

}  // namespace coralith::DiagramRenderer
