#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {

QPainterPath treeFolderPath(const Rect& g) {
    // Tab and body as one path under the winding rule, so their overlap stays filled.
    QPainterPath path = roundedRectPath({g.minX(), g.minY() + 1, 0.45 * std::abs(g.width), 3}, 1);
    path.addPath(
        roundedRectPath({g.minX(), g.minY() + 3, std::abs(g.width), std::abs(g.height) - 4}, 2));
    return path;
}

namespace {

// The connectors' width of one point holds for the glyphs as well.
constexpr double kTreeLineWidth = 1;

void drawTreeGlyph(const TreeViewLayout::Row& row, const DiagramTheme& theme, QPainter& painter) {
    const Rect& g = row.glyphFrame;
    if (row.isDirectory) {
        fillAndStroke(painter, treeFolderPath(g), theme.accent().at(0.28), theme.accent().qcolor(),
                      kTreeLineWidth);
        return;
    }
    const QColor stroke = theme.secondaryTextColor().qcolor();
    fillAndStroke(painter,
                  polygonPath({{g.minX() + 1, g.minY()},
                               {g.maxX() - 4, g.minY()},
                               {g.maxX() - 1, g.minY() + 4},
                               {g.maxX() - 1, g.maxY()},
                               {g.minX() + 1, g.maxY()}}),
                  theme.canvas().qcolor(), stroke, kTreeLineWidth);
    QPainterPath fold;
    addPolyline(
        fold,
        {{g.maxX() - 4, g.minY()}, {g.maxX() - 4, g.minY() + 4}, {g.maxX() - 1, g.minY() + 4}},
        false);
    strokePath(painter, fold, solidPen(stroke, kTreeLineWidth));
}

}  // namespace

void draw(const TreeViewLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    const QPen connector = solidPen(theme.hairline().qcolor(), kTreeLineWidth);
    for (const auto& line : layout.connectors) {
        if (line.size() >= 2) {
            QPainterPath path;
            addPolyline(path, line, false);
            strokePath(painter, path, connector);
        }
    }
    for (const auto& row : layout.rows) {
        drawTreeGlyph(row, theme, painter);
        // Placed from the regular width the layout measured, also for semibold folders.
        const double w = measure(row.label, 12, FontWeight::regular).width;
        drawText(row.label, {row.textOrigin.x + w / 2, row.textOrigin.y}, 12,
                 row.isDirectory ? FontWeight::semibold : FontWeight::regular, theme.ink().qcolor(),
                 painter);
        if (row.description && row.descriptionOrigin) {
            drawLeftAligned(*row.description, *row.descriptionOrigin, 10.5, FontWeight::regular,
                            theme.tertiaryTextColor().qcolor(), painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
