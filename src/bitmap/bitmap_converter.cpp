#include "bitmap/bitmap_converter.h"

#include "bitmap/bitmap_color_lookup.h"
#include "bitmap/palette_matcher.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace lumora {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGBA8888_Premultiplied;

QString describe(BitmapConversionError::Case errorCase) {
    using Case = BitmapConversionError::Case;
    switch (errorCase) {
        case Case::invalidPixelSize:
            return QStringLiteral("O tamanho do pixel deve ser maior que zero.");
        case Case::emptyPalette:
            return QStringLiteral("A paleta precisa conter ao menos uma cor.");
        case Case::invalidAdjustments:
            return QStringLiteral("Exposição, contraste ou gamma fora do intervalo permitido.");
        case Case::bitmapCreationFailed:
            return QStringLiteral("Não foi possível criar o bitmap.");
    }
    return {};
}

// A bitmap of the pipeline's layout, or bitmapCreationFailed. Its pixels are left for the
// caller, which writes every one of them.
QImage newBitmap(int width, int height) {
    QImage bitmap;
    if (width >= 1 && height >= 1) {
        bitmap = QImage(width, height, kFormat);
    }
    if (bitmap.isNull()) {
        throw BitmapConversionError(BitmapConversionError::Case::bitmapCreationFailed);
    }
    return bitmap;
}

// The source reduced onto the grid in one area-averaging scale, in sRGB, alpha kept.
QImage reduce(const QImage& image, int width, int height) {
    QImage source = image.convertToFormat(kFormat);
    if (source.isNull()) {
        throw BitmapConversionError(BitmapConversionError::Case::bitmapCreationFailed);
    }
    if (source.colorSpace().isValid() && source.colorSpace() != QColorSpace::SRgb) {
        source.convertToColorSpace(QColorSpace::SRgb);
    }
    if (source.width() == width && source.height() == height) {
        source.setColorSpace(QColorSpace::SRgb);
        return source;
    }
    QImage grid = newBitmap(width, height);
    const QImage scaled =
        source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(kFormat);
    if (scaled.size() != grid.size()) {
        throw BitmapConversionError(BitmapConversionError::Case::bitmapCreationFailed);
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(grid.scanLine(y), scaled.constScanLine(y), std::size_t(width) * 4);
    }
    grid.setColorSpace(QColorSpace::SRgb);
    return grid;
}

std::uint8_t clampChannel(int value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

void store(std::uint8_t* pixel, BitmapRGBColor mapped, int alpha) {
    pixel[0] = premultiplied(mapped.red, alpha);
    pixel[1] = premultiplied(mapped.green, alpha);
    pixel[2] = premultiplied(mapped.blue, alpha);
}

// The unpremultiplied channels of a pixel; an opaque pixel's are its stored values.
void channels(const std::uint8_t* pixel, int alpha, int out[3]) {
    if (alpha == 255) {
        out[0] = pixel[0], out[1] = pixel[1], out[2] = pixel[2];
    } else {
        out[0] = unpremultiplied(pixel[0], alpha);
        out[1] = unpremultiplied(pixel[1], alpha);
        out[2] = unpremultiplied(pixel[2], alpha);
    }
}

void mapPixels(QImage& grid, PaletteMatcher& map, bool ordered,
               const CancellationToken& cancellation) {
    for (int y = 0; y < grid.height(); ++y) {
        cancellation.check();
        // The ordered offsets repeat every four pixels of a row.
        int offsets[4] = {0, 0, 0, 0};
        if (ordered) {
            for (int i = 0; i < 4; ++i) {
                offsets[i] = orderedDitherOffset(i, y);
            }
        }
        std::uint8_t* pixel = grid.scanLine(y);
        for (int x = 0; x < grid.width(); ++x, pixel += 4) {
            const int alpha = pixel[3];
            if (alpha == 0) {
                continue;
            }
            const int offset = offsets[x & 3];
            int value[3];
            channels(pixel, alpha, value);
            const BitmapRGBColor color{clampChannel(value[0] + offset),
                                       clampChannel(value[1] + offset),
                                       clampChannel(value[2] + offset)};
            store(pixel, map(color), alpha);
        }
    }
}

// The three channels of a pixel side by side (the fourth lane stays 0), so the error of all
// three is carried in one step. Each lane does exactly the single-precision operations, in
// the same order, that one channel would on its own.
using Channels = float __attribute__((vector_size(16)));
using ChannelInts = std::int32_t __attribute__((vector_size(16)));

// Floyd–Steinberg, every row left to right; errors reaching a transparent pixel are dropped.
void diffuseErrors(QImage& grid, PaletteMatcher& map, const CancellationToken& cancellation) {
    const int width = grid.width();
    const Channels zero = {0, 0, 0, 0};
    const Channels top = {255, 255, 255, 255};
    const Channels half = {0.5f, 0.5f, 0.5f, 0.5f};
    const Channels sixteenth = {1.0f / 16.0f, 1.0f / 16.0f, 1.0f / 16.0f, 1.0f / 16.0f};
    std::vector<Channels> current(std::size_t(width), zero);
    std::vector<Channels> below(current.size(), zero);
    for (int y = 0; y < grid.height(); ++y) {
        cancellation.check();
        const bool hasBelow = y + 1 < grid.height();
        std::uint8_t* pixel = grid.scanLine(y);
        for (int x = 0; x < width; ++x, pixel += 4) {
            const int alpha = pixel[3];
            if (alpha == 0) {
                continue;
            }
            int stored[3];
            channels(pixel, alpha, stored);
            Channels value = current[std::size_t(x)] +
                             Channels{float(stored[0]), float(stored[1]), float(stored[2]), 0.0f};
            value = value < zero ? zero : value;  // std::clamp to 0…255
            value = top < value ? top : value;
            // std::lround of values in 0…255: the whole part, plus one from a half up (the
            // comparison gives −1 where it holds).
            const ChannelInts whole = __builtin_convertvector(value, ChannelInts);
            const ChannelInts rounded =
                whole - ChannelInts(value - __builtin_convertvector(whole, Channels) >= half);
            const BitmapRGBColor mapped =
                map({std::uint8_t(rounded[0]), std::uint8_t(rounded[1]), std::uint8_t(rounded[2])});
            store(pixel, mapped, alpha);
            const Channels error =
                value - Channels{float(mapped.red), float(mapped.green), float(mapped.blue), 0.0f};
            const std::size_t at = std::size_t(x);
            if (x + 1 < width) {
                current[at + 1] += error * 7.0f * sixteenth;
            }
            if (hasBelow) {
                if (x > 0) {
                    below[at - 1] += error * 3.0f * sixteenth;
                }
                below[at] += error * 5.0f * sixteenth;
                if (x + 1 < width) {
                    below[at + 1] += error * 1.0f * sixteenth;
                }
            }
        }
        current.swap(below);
        std::fill(below.begin(), below.end(), zero);
    }
}

}  // namespace

BitmapConversionError::BitmapConversionError(Case errorCase)
    : std::runtime_error(describe(errorCase).toStdString()), case_(errorCase) {}

QString BitmapConversionError::localizedDescription() const {
    return describe(case_);
}

namespace BitmapConverter {

QImage render(const QImage& image, const BitmapPalette& palette, int pixelSize,
              BitmapDitherMode dither, const BitmapAdjustments& adjustments,
              const CancellationToken& cancellation) {
    const QImage grid =
        renderPixelGrid(image, palette, pixelSize, dither, adjustments, cancellation);
    return upscale(grid, image.width(), image.height(), cancellation);
}

QImage renderPixelGrid(const QImage& image, const BitmapPalette& palette, int pixelSize,
                       BitmapDitherMode dither, const BitmapAdjustments& adjustments,
                       const CancellationToken& cancellation) {
    using Case = BitmapConversionError::Case;
    cancellation.check();
    if (pixelSize < 1) {
        throw BitmapConversionError(Case::invalidPixelSize);
    }
    if (!adjustments.isValid()) {
        throw BitmapConversionError(Case::invalidAdjustments);
    }
    const auto mapping = palette.mapping;
    if ((mapping != BitmapPaletteMapping::original && palette.colors.empty()) ||
        (mapping == BitmapPaletteMapping::blackAndWhite && palette.colors.size() == 1)) {
        throw BitmapConversionError(Case::emptyPalette);
    }
    const int gridWidth = image.width() / pixelSize + (image.width() % pixelSize ? 1 : 0);
    const int gridHeight = image.height() / pixelSize + (image.height() % pixelSize ? 1 : 0);
    QImage grid = reduce(image, gridWidth, gridHeight);
    if (!adjustments.isNeutral()) {
        applyToneCurve(adjustments.lookupTable(), grid.bits(), gridWidth, gridHeight,
                       grid.bytesPerLine(), cancellation);
    }
    if (mapping == BitmapPaletteMapping::original) {
        return grid;
    }
    std::shared_ptr<const BitmapColorLookup> table;
    const std::size_t count = palette.colors.size();
    if (mapping == BitmapPaletteMapping::nearestRGB && count >= 17 && count <= 65'535) {
        table = BitmapColorLookupCache::shared().table(palette, cancellation);
    }
    PaletteMatcher map(palette, std::move(table));
    if (dither == BitmapDitherMode::floydSteinberg) {
        diffuseErrors(grid, map, cancellation);
    } else {
        mapPixels(grid, map, dither == BitmapDitherMode::bayer4x4, cancellation);
    }
    return grid;
}

QImage upscale(const QImage& grid, int width, int height, const CancellationToken& cancellation) {
    cancellation.check();
    const QImage source = grid.convertToFormat(kFormat);
    if (source.isNull()) {
        throw BitmapConversionError(BitmapConversionError::Case::bitmapCreationFailed);
    }
    if (source.width() == width && source.height() == height) {
        return source;  // pixel size 1: every block is one pixel
    }
    QImage result = newBitmap(width, height);
    // The grid pixel under each output pixel's centre.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[x] = int((2 * qint64(x) + 1) * source.width() / (2 * qint64(width)));
    }
    for (int y = 0; y < height; ++y) {
        const int row = int((2 * qint64(y) + 1) * source.height() / (2 * qint64(height)));
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(row));
        auto* out = reinterpret_cast<quint32*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = in[columns[x]];
        }
    }
    result.setColorSpace(QColorSpace::SRgb);
    return result;
}

}  // namespace BitmapConverter
}  // namespace lumora
