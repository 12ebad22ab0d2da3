#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {
namespace {

void drawQuadrant(const CynefinLayout::Quadrant& quadrant, const DiagramTheme& theme,
                  QPainter& painter) {
    const Rect& f = quadrant.frame;
    fillRect(painter, f, theme.categoricalColor(quadrant.colorIndex).at(0.14));
    strokeRect(painter, f, solidPen(theme.hairline().qcolor(), 1));
    drawText(quadrant.name, {f.midX(), f.minY() + 18}, 12, FontWeight::semibold,
             theme.ink().qcolor(), painter);
    drawText(quadrant.heuristic, {f.midX(), f.minY() + 34}, 9, FontWeight::regular,
             theme.tertiaryTextColor().qcolor(), painter);
    for (const auto& item : quadrant.items) {
        drawText(item.text, item.center, 10.5, FontWeight::regular,
                 theme.secondaryTextColor().qcolor(), painter);
    }
}

void drawCentre(const CynefinLayout::Quadrant& centre, const DiagramTheme& theme,
                QPainter& painter) {
    const Rect& f = centre.frame;
    // Opaque, so the quadrant corners beneath do not show through the disc.
    fillAndStroke(painter, ellipsePath(f), theme.canvas().at(1.0), theme.ink().at(0.5), 1.2);
    drawText(centre.name, {f.midX(), f.midY() - 10}, 11, FontWeight::semibold, theme.ink().qcolor(),
             painter);
    drawText(centre.heuristic, {f.midX(), f.midY() + 5}, 8.5, FontWeight::regular,
             theme.tertiaryTextColor().qcolor(), painter);
    for (const auto& item : centre.items) {
        drawText(item.text, item.center, 8.5, FontWeight::regular,
                 theme.secondaryTextColor().qcolor(), painter);
    }
}

}  // namespace

void draw(const CynefinLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    if (layout.title) {
        drawText(*layout.title, {layout.size.width / 2, 16}, 13, FontWeight::semibold,
                 theme.ink().qcolor(), painter);
    }
    for (const auto& quadrant : layout.quadrants) {
        drawQuadrant(quadrant, theme, painter);
    }
    if (layout.center) {
        drawCentre(*layout.center, theme, painter);
    }
    const QColor accent = theme.accent().qcolor();
    for (const auto& transition : layout.transitions) {
        strokeLine(painter, transition.from, transition.to, solidPen(accent, 1.4));
        fillArrowhead(painter, transition.to, direction(transition.from, transition.to),
                      theme.canvas().qcolor(), accent);
        if (transition.label) {
            drawBackedLabel(*transition.label, transition.labelCenter, 10.5, FontWeight::regular,
                            theme.secondaryTextColor().qcolor(), theme.canvas().at(0.88), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
