// Tone adjustments (exposure, contrast, gamma) with their 256-entry tone curve, the dither
// modes with their stored names, and the ordered-dither offset of a grid pixel.
#pragma once

#include "platform/cancellation.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace lumora {

struct BitmapAdjustments {
    float exposure = 0;  // stops, −2…2
    float contrast = 1;  // around mid-grey, 0.5…1.5
    float gamma = 1;     // 0.5…2

    // Every field finite and inside its range, both ends included.
    bool isValid() const;
    // Exactly the neutral values: the curve is the identity.
    bool isNeutral() const { return exposure == 0 && contrast == 1 && gamma == 1; }
    // Entry i is the adjusted level of input level i; only meaningful for valid values.
    std::array<std::uint8_t, 256> lookupTable() const;

    bool operator==(const BitmapAdjustments&) const = default;
};

enum class BitmapDitherMode { none, bayer4x4, floydSteinberg };

// The stored names "none", "bayer4x4", "floydSteinberg".
QString rawValue(BitmapDitherMode mode);
// Only the three stored names exactly; none otherwise.
std::optional<BitmapDitherMode> ditherModeFromRawValue(const QString& raw);

// The ordered-dither offset (−30…+30) added to each channel of grid pixel (x, y).
int orderedDitherOffset(int x, int y);

// Applies `table` to the RGBA bitmap with premultiplied alpha stored last (rows of
// `bytesPerLine`), in place: each channel is unpremultiplied, looked up and premultiplied
// again; transparent pixels and alpha stay. Checks `cancellation` before each row; rows done
// before a cancellation stay changed.
void applyToneCurve(const std::array<std::uint8_t, 256>& table, std::uint8_t* bits, int width,
                    int height, qsizetype bytesPerLine, const CancellationToken& cancellation);

// Integer alpha arithmetic shared by every per-pixel pass.
inline int unpremultiplied(int value, int alpha) {
    const int u = (value * 255 + alpha / 2) / alpha;
    return u < 255 ? u : 255;
}
inline std::uint8_t premultiplied(int value, int alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

}  // namespace lumora
