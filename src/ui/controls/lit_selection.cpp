#include "ui/controls/lit_selection.h"

#include "render/text/glow.h"
#include "ui/controls/control_style.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumora::ui {

namespace {

QPainterPath panel(const QRectF& frame, double radius) {
    const double r = std::min({radius, frame.width() / 2, frame.height() / 2});
    QPainterPath path;
    path.addRoundedRect(frame, r, r);
    return path;
}

// An inner shadow without offset: the outside of the panel, blurred, seen through it.
void paintInnerGlow(QPainter& painter, const QRectF& frame, double radius, const QColor& color,
                    double blur) {
    const double margin = 3 * blur + 2;
    QPainterPath ring;
    ring.addRect(frame.adjusted(-margin, -margin, margin, margin));
    ring = ring.subtracted(panel(frame, radius));
    painter.save();
    painter.setClipPath(panel(frame, radius));
    drawWithShadows(painter, frame.adjusted(-margin, -margin, margin, margin),
                    [&](QPainter& p) {
                        // The ring itself stays clipped away; only its blurred shadow reaches
                        // inside.
                        p.setPen(Qt::NoPen);
                        p.setBrush(color);
                        p.drawPath(ring);
                    },
                    {{color, blur, {}}});
    painter.restore();
}

}  // namespace

LitSelection LitSelection::over(const QWidget* widget, const QColor& accent, double cornerRadius,
                                bool isOn) {
    return {.accent = accent,
            .cornerRadius = cornerRadius,
            .isOn = isOn,
            .restingFill = std::nullopt,
            .restingForeground = secondaryText(widget),
            .overlaid = true,
            .separator = separatorColor(widget),
            .primary = primaryText(widget)};
}

void LitSelection::paintDecoration(QPainter& painter, const QRectF& frame) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = panel(frame, cornerRadius);
    if (isOn) {
        const QRectF line = frame.adjusted(0.6, 0.6, -0.6, -0.6);
        const QPainterPath edge = panel(line, std::max(0.0, cornerRadius - 0.6));
        drawWithShadows(painter, frame,
                        [&](QPainter& p) {
                            p.setBrush(Qt::NoBrush);
                            p.setPen(QPen(accent, 1.2));
                            p.drawPath(edge);
                        },
                        {{withOpacity(accent, 0.8), 4, {}},
                         {withOpacity(accent, 0.5), 11, {}},
                         {withOpacity(accent, 0.25), 22, {}}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(accent, 0.02));
        painter.drawPath(shape);
        paintInnerGlow(painter, frame, cornerRadius, withOpacity(accent, 0.9), 7);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 1.2));
        painter.drawPath(edge);
    } else if (restingFill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*restingFill);
        painter.drawPath(shape);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(separator, 0.5), 1));
        painter.drawPath(panel(frame.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
    } else if (overlaid) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(primary, 0.12), 1));
        painter.drawPath(panel(frame.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
    }
    painter.restore();
}

void LitSelection::paint(QPainter& painter, const QRectF& frame,
                         const std::function<void(QPainter&, const QColor&)>& content) const {
    if (!overlaid) {
        paintDecoration(painter, frame);
    }
    const QColor color = foreground();
    if (isOn && !overlaid) {
        drawWithShadows(painter, frame, [&](QPainter& p) { content(p, color); },
                        {{withOpacity(accent, 0.7), 5, {}}});
    } else {
        content(painter, color);
    }
    if (overlaid) {
        paintDecoration(painter, frame);
    }
}

}  // namespace lumora::ui
