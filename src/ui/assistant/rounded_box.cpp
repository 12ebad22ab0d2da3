#include "ui/assistant/rounded_box.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumora::ui {

namespace {

// A rectangle with its own radius at each corner, each cut to half the shorter side.
QPainterPath roundedPath(const QRectF& r, const double (&radii)[4]) {
    const double most = std::min(r.width(), r.height()) / 2;
    const double tl = std::min(radii[0], most);
    const double tr = std::min(radii[1], most);
    const double br = std::min(radii[2], most);
    const double bl = std::min(radii[3], most);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace

RoundedBox::RoundedBox(QWidget* parent) : QWidget(parent) {}

void RoundedBox::setFill(const QColor& fill) {
    fill_ = fill;
    update();
}

void RoundedBox::setBorder(const QColor& color, double width) {
    borderColor_ = color;
    borderWidth_ = width;
    update();
}

void RoundedBox::setRadius(double radius) {
    setRadii(radius, radius, radius, radius);
}

void RoundedBox::setRadii(double topLeft, double topRight, double bottomRight, double bottomLeft) {
    radii_[0] = topLeft;
    radii_[1] = topRight;
    radii_[2] = bottomRight;
    radii_[3] = bottomLeft;
    update();
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    painter.fillPath(roundedPath(bounds, radii_), fill_);
    if (borderWidth_ > 0) {
        // Inside the edge: the stroke's centre line runs half its width in.
        const double inset = borderWidth_ / 2;
        double inner[4];
        for (int i = 0; i < 4; ++i) {
            inner[i] = std::max(0.0, radii_[i] - inset);
        }
        painter.setPen(QPen(borderColor_, borderWidth_));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(bounds.adjusted(inset, inset, -inset, -inset), inner));
    }
}

}  // namespace lumora::ui
