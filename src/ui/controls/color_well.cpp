#include "ui/controls/color_well.h"

#include "ui/controls/control_style.h"

#include <QColorDialog>
#include <QPainter>

namespace lumora::ui {

ColorWell::ColorWell(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &ColorWell::choose);
}

void ColorWell::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ColorWell::pick(const QColor& color) {
    if (!color.isValid()) {
        return;
    }
    setColor(color);
    if (onPick) {
        onPick(color);
    }
}

void ColorWell::choose() {
    const QColor chosen =
        QColorDialog::getColor(color_, this, toolTip(), QColorDialog::DontUseNativeDialog);
    pick(chosen);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(separatorColor(this), 1));
    painter.setBrush(grey(0.16));
    painter.drawRoundedRect(frame, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 3, 3);
}

}  // namespace lumora::ui
