#include "render/text_glow.h"

#include "render/text_frame.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora {
namespace {

// One box blur pass of radius r along rows (or columns, with the strides swapped).
void boxPass(std::vector<float>& data, std::vector<float>& scratch, int count, int length,
             int stride, int step, int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < count; ++line) {
        const int base = line * stride;
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) {
            sum += data[static_cast<std::size_t>(base + std::clamp(k, 0, length - 1) * step)];
        }
        for (int i = 0; i < length; ++i) {
            scratch[static_cast<std::size_t>(i)] = sum * scale;
            const int out = std::clamp(i - radius, 0, length - 1);
            const int in = std::clamp(i + radius + 1, 0, length - 1);
            sum += data[static_cast<std::size_t>(base + in * step)] -
                   data[static_cast<std::size_t>(base + out * step)];
        }
        for (int i = 0; i < length; ++i) {
            data[static_cast<std::size_t>(base + i * step)] = scratch[static_cast<std::size_t>(i)];
        }
    }
}

// Blurs a coverage map with three box passes each way, close to a Gaussian of `sigma`.
void blurCoverage(std::vector<float>& coverage, int width, int height, double sigma) {
    const int box = static_cast<int>(std::round(std::sqrt(4 * sigma * sigma + 1)));
    const int radius = std::max(box / 2, 0);
    if (radius == 0) {
        return;
    }
    std::vector<float> scratch(static_cast<std::size_t>(std::max(width, height)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(coverage, scratch, height, width, width, 1, radius);
        boxPass(coverage, scratch, width, height, 1, width, radius);
    }
}

}  // namespace

void drawTextWithGlow(QPainter& painter, const TextFrame& frame, const QPointF& origin,
                      const QColor& color, double blur) {
    const QTransform device = painter.combinedTransform();
    const double deviceScale = std::sqrt(std::abs(device.determinant()));
    // A shadow's blur radius is about two standard deviations of the Gaussian.
    const double sigma = blur * deviceScale / 2;
    // Large blurs are made at a reduced resolution; the result is smooth either way.
    const int reduction = std::max(1, static_cast<int>(sigma / 3));
    const double margin = 3 * blur + 4;
    const QRectF box(origin.x() - margin, origin.y() - margin, frame.boxWidth() + 2 * margin,
                     frame.height() + 2 * margin);
    QRect deviceRect = device.mapRect(box).toAlignedRect();
    if (painter.device() != nullptr) {
        deviceRect &= QRect(0, 0, painter.device()->width(), painter.device()->height());
    }
    if (deviceRect.isEmpty() || sigma <= 0) {
        frame.draw(painter, origin);
        return;
    }

    const int width = std::max(1, (deviceRect.width() + reduction - 1) / reduction);
    const int height = std::max(1, (deviceRect.height() + reduction - 1) / reduction);
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        QTransform toLayer = device * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y());
        toLayer *= QTransform::fromScale(1.0 / reduction, 1.0 / reduction);
        layerPainter.setTransform(toLayer);
        frame.draw(layerPainter, origin);
    }

    std::vector<float> coverage(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            coverage[static_cast<std::size_t>(y) * width + x] = qAlpha(row[x]) / 255.0f;
        }
    }
    blurCoverage(coverage, width, height, sigma / reduction);

    const float alpha = color.alphaF();
    const QColor rgb = color.toRgb();
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a =
                std::clamp(coverage[static_cast<std::size_t>(y) * width + x] * alpha, 0.0f, 1.0f);
            row[x] = qRgba(static_cast<int>(rgb.redF() * a * 255.0f + 0.5f),
                           static_cast<int>(rgb.greenF() * a * 255.0f + 0.5f),
                           static_cast<int>(rgb.blueF() * a * 255.0f + 0.5f),
                           static_cast<int>(a * 255.0f + 0.5f));
        }
    }

    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(deviceRect.x(), deviceRect.y(), width * reduction, height * reduction),
                      layer);
    painter.restore();
    frame.draw(painter, origin);
}

}  // namespace lumora
