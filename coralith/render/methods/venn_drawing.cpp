#include <QPainter>

#include "coralith/render/chart_text.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/painter_tools.h"

namespace coralith::DiagramRenderer {
namespace {

QPainterPath disc(const VennLayout::Circle& circle) {
    const double r = circle.radius;
    return ellipsePath({circle.center.x - r, circle.center.y - r, 2 * r, 2 * r});
}

}  // namespace

void draw(const VennLayout& layout, const DiagramTheme& theme, QPainter& painter) {
    // Every tint before any outline, so each overlap blends all its tints and no outline
    // is dimmed by a later disc.
    for (const auto& circle : layout.circles) {
        fillPath(painter, disc(circle), theme.categoricalColor(circle.colorIndex).at(0.26));
    }
    for (const auto& circle : layout.circles) {
        strokePath(painter, disc(circle),
                   solidPen(theme.categoricalColor(circle.colorIndex).qcolor(), 1.5));
    }
    const QColor backing = theme.canvas().at(0.88);
    for (const auto& circle : layout.circles) {
        if (circle.label && !circle.label->empty()) {
            drawBackedLabel(*circle.label, circle.labelCenter, 10.5, FontWeight::semibold,
                            theme.ink().qcolor(), backing, painter);
        }
    }
    for (const auto& region : layout.regionLabels) {
        drawBackedLabel(region.text, region.center, 10.5, FontWeight::regular,
                        theme.secondaryTextColor().qcolor(), backing, painter);
    }
    if (layout.title) {
        drawText(*layout.title, {layout.size.width / 2, 16}, 13, FontWeight::semibold,
                 theme.ink().qcolor(), painter);
    }
}

}  // namespace coralith::DiagramRenderer
