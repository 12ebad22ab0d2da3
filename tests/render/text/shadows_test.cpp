// Blurred shadows of drawn content land around the content, offset as asked, on plain and
// high-density images alike.
#include "render/text/glow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The bounding box, in points, of the pixels whose green channel is at least `level`.
QRectF greenBox(const QImage& image, int level) {
    const double ratio = image.devicePixelRatio();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGreen(image.pixel(x, y)) >= level) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return QRectF(left / ratio, top / ratio, (right - left + 1) / ratio,
                  (bottom - top + 1) / ratio);
}

TEST(Shadows, GlowSurroundsTheContentAtEveryPixelDensity) {
    for (const double ratio : {1.0, 2.0}) {
        QImage image(QSize(100, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(10, 5);
        const QRectF content(30, 30, 12, 4);
        drawWithShadows(painter, content, [&](QPainter& p) { p.fillRect(content, Qt::green); },
                        {{QColor(0, 255, 0), 4, QPointF(0, 10)}});
        painter.end();
        const QRectF lit = greenBox(image, 250);
        EXPECT_NEAR(lit.left(), 40, 1) << ratio;
        EXPECT_NEAR(lit.top(), 35, 1) << ratio;
        const QRectF glow = greenBox(image, 20);
        EXPECT_NEAR(glow.center().x(), 46, 1.5) << ratio;
        EXPECT_GT(glow.bottom(), lit.bottom() + 8) << "the shadow lies 10 points lower";
        EXPECT_LT(glow.top(), lit.top() + 1);
    }
}

}  // namespace
}  // namespace lumora
