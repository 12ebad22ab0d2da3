// Pictures made in the tests: four coloured quadrants, so that a crop or a fit shows in
// the colours found at known points.
#pragma once

#include "render/slide/assets.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace lumora::testing {

inline const QColor kTopLeft = QColor(220, 40, 40);
inline const QColor kTopRight = QColor(40, 200, 60);
inline const QColor kBottomLeft = QColor(40, 80, 230);
inline const QColor kBottomRight = QColor(240, 200, 40);

inline QImage quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int w = width / 2;
    const int h = height / 2;
    painter.fillRect(0, 0, w, h, kTopLeft);
    painter.fillRect(w, 0, width - w, h, kTopRight);
    painter.fillRect(0, h, w, height - h, kBottomLeft);
    painter.fillRect(w, h, width - w, height - h, kBottomRight);
    return image;
}

inline NativeImageAsset asset(const QImage& image) {
    return NativeImageAsset{image, QSizeF(image.size()), nullptr};
}

// Whether two colours are within `tolerance` on every channel.
inline bool near(const QColor& a, const QColor& b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace lumora::testing
