#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

std::string wardleyNodeLabel(const WardleyLayout::Node& node) {
    return node.decorator ? node.name + " (" + *node.decorator + ")" : node.name;
}

namespace {

void drawFrameAndStages(const WardleyLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const Rect& plot = layout.plotFrame;
    strokeRect(painter, plot, solidPen(theme.hairline().qcolor(), 1));
    // Each divider has its own pen, so its dash ends with it.
    if (layout.bands.size() >= 2) {
        for (std::size_t i = 1; i < layout.bands.size(); ++i) {
            const double x = layout.bands[i].x;
            strokeLine(painter, {x, plot.minY()}, {x, plot.maxY()},
                       dashedPen(theme.hairline().qcolor(), 1, 3, 3));
        }
    }
    for (const auto& band : layout.bands) {
        drawLeftAligned(band.name, {band.x + 4, plot.maxY() + 10}, 9, FontWeight::regular,
                        theme.tertiaryTextColor().qcolor(), painter);
    }
    drawRotated("Value Chain", {plot.minX() - 12, plot.midY()}, 9, FontWeight::regular,
                theme.tertiaryTextColor().qcolor(), painter);
}

void drawEvolution(const WardleyLayout::Evolve& evolve, const DiagramTheme& theme,
                   QPainter& painter) {
    const QColor accent = theme.accent().qcolor();
    const QColor canvas = theme.canvas().qcolor();
    strokeLine(painter, evolve.from, evolve.to, dashedPen(accent, 1.4, 4, 3));
    fillArrowhead(painter, evolve.to, direction(evolve.from, evolve.to), canvas, accent);
    fillAndStroke(painter, ellipsePath({evolve.to.x - 4, evolve.to.y - 4, 8, 8}), canvas, accent,
                  1.4);
}

void drawComponent(const WardleyLayout::Node& node, const DiagramTheme& theme, QPainter& painter) {
    const Point c = node.center;
    const QColor ink = theme.ink().qcolor();
    const QPainterPath mark = ellipsePath(Rect::centeredAt(c, {10, 10}));
    if (node.isAnchor) {
        fillAndStroke(painter, mark, theme.canvas().qcolor(), ink, 1.4);
    } else {
        fillPath(painter, mark, theme.accent().qcolor());
    }
    if (node.inertia) {
        strokeLine(painter, {c.x + 9, c.y - 7}, {c.x + 9, c.y + 7}, solidPen(ink, 3));
    }
    const std::string label = wardleyNodeLabel(node);
    fillRect(painter, node.labelFrame.outset(2, 1), theme.canvas().at(0.88));
    // Placed from the regular width the layout measured, also for semibold anchors.
    const double w = measure(label, 10.5, FontWeight::regular).width;
    drawText(label, {node.labelFrame.minX() + w / 2, node.labelFrame.midY()}, 10.5,
             node.isAnchor ? FontWeight::semibold : FontWeight::regular, ink, painter);
}

}  // namespace

void draw(const WardleyLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    if (layout.title) {
        drawText(*layout.title, {layout.size.width / 2, 16}, 13, FontWeight::semibold,
                 theme.ink().qcolor(), painter);
    }
    drawFrameAndStages(layout, theme, painter);
    for (const auto& link : layout.links) {
        strokeLine(painter, link.from, link.to,
                   link.isFlow ? solidPen(theme.accent().qcolor(), 2)
                               : solidPen(theme.secondaryTextColor().at(0.55), 1));
    }
    for (const auto& evolve : layout.evolves) {
        drawEvolution(evolve, theme, painter);
    }
    for (const auto& node : layout.nodes) {
        drawComponent(node, theme, painter);
    }
    for (const auto& note : layout.notes) {
        drawBackedLabel(note.text, note.center, 9, FontWeight::regular,
                        theme.tertiaryTextColor().qcolor(), theme.canvas().at(0.88), painter);
    }
}

}  // namespace coralith::DiagramRenderer
