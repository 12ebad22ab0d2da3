// The lit look of a chosen control: its content takes the accent colour and glows, and a
// rounded panel with an accent edge, an inner glow and a wide halo sits behind it (or over
// it). Unchosen, a quiet resting look. A pure function of its fields; callers draw it.
#pragma once

#include <QColor>
#include <QRectF>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace lumora::ui {

struct LitSelection {
    QColor accent;
    double cornerRadius = 0;
    bool isOn = false;
    std::optional<QColor> restingFill;
    QColor restingForeground;
    bool overlaid = false;
    // The separator and primary text colours of the window the panel sits in.
    QColor separator = QColor(255, 255, 255, 26);
    QColor primary = Qt::white;

    // The look drawn over a control of `widget` (no resting fill, the secondary colour at
    // rest), with the widget's separator and text colours.
    static LitSelection over(const QWidget* widget, const QColor& accent, double cornerRadius,
                             bool isOn);

    // The colour the content is drawn in.
    QColor foreground() const { return isOn ? accent : restingForeground; }
    // Draws the content (painted by `content` with `foreground()`) with the whole look:
    // the panel behind or over it and, lit and not overlaid, the content's glow. `frame` is
    // the content's frame, which the panel fills.
    void paint(QPainter& painter, const QRectF& frame,
               const std::function<void(QPainter&, const QColor&)>& content) const;
    // The panel alone, for the current state.
    void paintDecoration(QPainter& painter, const QRectF& frame) const;
};

}  // namespace lumora::ui
