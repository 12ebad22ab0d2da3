#include "render/slide/screen_texture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include "render/slide/colors.h"

namespace lumora::NativeScreenTexture {
namespace {

void edgeBand(QPainter& painter, const QRectF& band, const QPointF& from, const QPointF& to) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.0486f));
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0));
    painter.fillRect(band, gradient);
}

}  // namespace

void drawGlow(QPainter& painter, const QColor& accent) {
    painter.save();
    painter.translate(153.6, 288);
    painter.scale(1.6, 1);
    QRadialGradient gradient(QPointF(0, 0), 468);
    gradient.setColorAt(0, withAlpha(accent, 0.04));
    gradient.setColorAt(1, withAlpha(accent, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // Beyond its circle the gradient is transparent: only the circle needs filling.
    painter.drawEllipse(QPointF(0, 0), 468, 468);
    painter.restore();
}

void drawScreenTexture(QPainter& painter, const NativeSlideRendering::Screen& screen) {
    if (!screen.themeLayers || screen.shaderOverlay) {
        return;
    }
    if (!screen.monitorBezel) {
        edgeBand(painter, QRectF(0, 0, 1280, 195), QPointF(0, 0), QPointF(0, 195));
        edgeBand(painter, QRectF(0, 525, 1280, 195), QPointF(0, 720), QPointF(0, 525));
        edgeBand(painter, QRectF(0, 0, 195, 720), QPointF(0, 0), QPointF(195, 0));
        edgeBand(painter, QRectF(1085, 0, 195, 720), QPointF(1280, 0), QPointF(1085, 0));
    }
    const QColor line = QColor::fromRgbF(0, 0, 0, 0.036f);
    for (int i = 0; i < 180; ++i) {
        painter.fillRect(QRectF(0, 2 + 4 * i, 1280, 2), line);
    }
}

}  // namespace lumora::NativeScreenTexture
