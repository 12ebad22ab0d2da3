// One pixel-art edit: palette, custom colours, pixel size, dither, tones and working size.
// Kept by the editing sheet, stored inside the deck's image presets, rendered by the
// still-image processor and the GIF renderer.
#pragma once

#include "base/json.h"
#include "bitmap/bitmap_adjustments.h"
#include "bitmap/bitmap_palette.h"

#include <QString>

#include <optional>

namespace lumora {

struct BitmapEditingSettings {
    QString paletteID = QStringLiteral("original");
    QString customColorsText =
        BitmapPalette::customColorsText(BitmapPalette::defaultCustomColors());
    int pixelSize = 1;  // 1…40
    BitmapDitherMode dither = BitmapDitherMode::none;
    BitmapAdjustments adjustments;
    int maxDimension = 2048;  // 1024, 2048 or 4096

    // The palette `paletteID` names (the custom one parsed from `customColorsText`).
    std::optional<BitmapPalette> palette() const;
    // Pixel size 1…40, one of the three working sizes, valid adjustments, a palette, and a
    // custom colours text of at most 512 bytes in UTF-8.
    bool isValid() const;

    // All six keys; the tones as numbers in their shortest float form (0.1, not
    // 0.10000000149011612).
    base::json::Value encode() const;
    // Requires all six keys, each of its kind; none otherwise.
    static std::optional<BitmapEditingSettings> decode(const base::json::Value& object);

    bool operator==(const BitmapEditingSettings&) const = default;
};

}  // namespace lumora
