#include "bitmap/bitmap_adjustments.h"

#include <cmath>

namespace lumora {
namespace {

bool inRange(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

constexpr int kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

}  // namespace

bool BitmapAdjustments::isValid() const {
    return inRange(exposure, -2, 2) && inRange(contrast, 0.5f, 1.5f) && inRange(gamma, 0.5f, 2);
}

std::array<std::uint8_t, 256> BitmapAdjustments::lookupTable() const {
    const double e = std::pow(2.0, double(exposure));
    const double k = 1.0 / double(gamma);
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        double v = (e * (i / 255.0) - 0.5) * double(contrast) + 0.5;
        if (!(v >= 0)) {  // also catches NaN
            v = 0;
        } else if (v > 1) {
            v = 1;
        }
        const double entry = std::round(std::pow(v, k) * 255);
        table[i] = static_cast<std::uint8_t>(entry < 0 ? 0 : entry > 255 ? 255 : entry);
    }
    return table;
}

QString rawValue(BitmapDitherMode mode) {
    switch (mode) {
        case BitmapDitherMode::none:
            return QStringLiteral("none");
        case BitmapDitherMode::bayer4x4:
            return QStringLiteral("bayer4x4");
        case BitmapDitherMode::floydSteinberg:
            return QStringLiteral("floydSteinberg");
    }
    return {};
}

std::optional<BitmapDitherMode> ditherModeFromRawValue(const QString& raw) {
    for (const auto mode :
         {BitmapDitherMode::none, BitmapDitherMode::bayer4x4, BitmapDitherMode::floydSteinberg}) {
        if (rawValue(mode) == raw) {
            return mode;
        }
    }
    return std::nullopt;
}

int orderedDitherOffset(int x, int y) {
    return 4 * kBayer[(y % 4) * 4 + (x % 4)] - 30;
}

void applyToneCurve(const std::array<std::uint8_t, 256>& table, std::uint8_t* bits, int width,
                    int height, qsizetype bytesPerLine, const CancellationToken& cancellation) {
    for (int y = 0; y < height; ++y) {
        cancellation.check();
        std::uint8_t* pixel = bits + y * bytesPerLine;
        for (int x = 0; x < width; ++x, pixel += 4) {
            const int alpha = pixel[3];
            if (alpha == 0) {
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] =
                    premultiplied(table[unpremultiplied(pixel[channel], alpha)], alpha);
            }
        }
    }
}

}  // namespace lumora
