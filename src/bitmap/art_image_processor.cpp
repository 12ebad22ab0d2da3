#include "bitmap/art_image_processor.h"

#include "platform/ai_error.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumora::ArtImageProcessor {
namespace {

[[noreturn]] void unreadable() {
    throw AIError(QStringLiteral("A imagem recebida não pode ser convertida para 8-bit."));
}

[[noreturn]] void unprepared() {
    throw AIError(QStringLiteral("Não foi possível preparar a arte em 8-bit."));
}

constexpr std::array<std::array<int, 4>, 4> kBayer = {{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

// One channel byte on a scale of `levels` steps, offset by `d` (std::round rounds halves
// away from zero).
int quantised(int byte, int levels, double d) {
    const double v = std::clamp(std::round(byte / 255.0 * levels + d), 0.0, double(levels));
    return int(std::round(v * 255.0 / levels));
}

QImage decoded(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 ||
        size.width() > maximumSourceSide || size.height() > maximumSourceSide) {
        unreadable();
    }
    QImage image = reader.read();
    if (image.isNull()) {
        unreadable();
    }
    return image;
}

// The picture smoothly scaled to the grid, premultiplied: over opaque black, a premultiplied
// pixel's colour is its own composite.
QImage grid(const QImage& source) {
    const int width = std::min(source.width(), maximumGridWidth);
    const int height =
        std::max(1, int(std::round(double(width) * source.height() / source.width())));
    QImage scaled = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull() || scaled.format() != QImage::Format_ARGB32_Premultiplied) {
        unprepared();
    }
    return scaled;
}

// Every pixel composited over black and mapped to the palette; all become opaque.
void quantise(QImage& image, bool dither) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double d = dither ? (kBayer[y % 4][x % 4] + 0.5) * 0.0625 - 0.5 : 0.0;
            const QRgb pixel = row[x];
            row[x] = qRgb(quantised(qRed(pixel), 7, d), quantised(qGreen(pixel), 7, d),
                          quantised(qBlue(pixel), 3, d));
        }
    }
}

QImage enlarged(const QImage& image) {
    QImage large(image.width() * enlargement, image.height() * enlargement, QImage::Format_RGB32);
    if (large.isNull()) {
        unprepared();
    }
    for (int y = 0; y < large.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y / enlargement));
        auto* to = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x) {
            to[x] = from[x / enlargement];
        }
    }
    return large;
}

}  // namespace

QByteArray eightBitPNG(const QByteArray& data, bool dither) {
    QImage image = grid(decoded(data));
    quantise(image, dither);
    const QImage large = enlarged(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(large)) {
        throw AIError(QStringLiteral("Não foi possível exportar a arte em PNG."));
    }
    return bytes;
}

}  // namespace lumora::ArtImageProcessor
