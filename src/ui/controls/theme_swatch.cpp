#include "ui/controls/theme_swatch.h"

#include "look/theme.h"
#include "look/visual_palette.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lit_selection.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lumora::ui {

void paintMark(QPainter& painter, const QRectF& box, double size, const QColor& color) {
    // A small screen with a spark: the rounded face, its stand, and a lit scan line.
    const double w = size * 0.78;
    const double h = size * 0.6;
    const QPointF c = box.center();
    const QRectF face(c.x() - w / 2, c.y() - h / 2 - size * 0.08, w, h);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath screen;
    screen.addRoundedRect(face, size * 0.12, size * 0.12);
    QPainterPath inner;
    inner.addRoundedRect(face.adjusted(size * 0.09, size * 0.09, -size * 0.09, -size * 0.09),
                         size * 0.05, size * 0.05);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(screen.subtracted(inner));
    painter.drawRect(
        QRectF(c.x() - size * 0.2, face.bottom() + size * 0.06, size * 0.4, size * 0.08));
    painter.drawRect(QRectF(face.left() + size * 0.17, face.center().y() - size * 0.035,
                            w - size * 0.34, size * 0.07));
    painter.restore();
}

ThemeSwatch::ThemeSwatch(QString foreground, std::optional<QString> background, double size,
                         bool selected, QWidget* parent)
    : QWidget(parent),
      foreground_(std::move(foreground)),
      background_(std::move(background)),
      size_(size),
      selected_(selected) {
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ThemeSwatch::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void ThemeSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, size_, size_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(background_.value_or(kDefaultBackgroundHex)));
    painter.drawEllipse(frame);
    const QColor foreground = Theme::color(foreground_);
    paintMark(painter, frame, size_ * 0.66, foreground);
    LitSelection::over(this, foreground, size_ * 0.5, selected_).paintDecoration(painter, frame);
}

}  // namespace lumora::ui
