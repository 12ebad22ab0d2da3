// The colours of the pixel-art pipeline: the colour value, the four rules that map a pixel
// to a palette, the twelve built-in palettes and the custom palette typed as text.
// Palettes are constant data; settings store only the identifier and the custom text.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

// One opaque colour.
struct BitmapRGBColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // From a word written 0xRRGGBB; bits 24–31 are ignored.
    static constexpr BitmapRGBColor hex(std::uint32_t word) {
        return {static_cast<std::uint8_t>((word >> 16) & 0xFF),
                static_cast<std::uint8_t>((word >> 8) & 0xFF),
                static_cast<std::uint8_t>(word & 0xFF)};
    }

    bool operator==(const BitmapRGBColor&) const = default;
};

// Squared RGB distance in integers.
inline constexpr std::int64_t squaredDistance(BitmapRGBColor a, BitmapRGBColor b) {
    const std::int64_t dr = int(a.red) - int(b.red);
    const std::int64_t dg = int(a.green) - int(b.green);
    const std::int64_t db = int(a.blue) - int(b.blue);
    return dr * dr + dg * dg + db * db;
}

// How a pixel is mapped to a palette. Never stored.
enum class BitmapPaletteMapping { original, nearestRGB, brightnessBands, blackAndWhite };

struct BitmapPalette {
    QString id;                          // what settings store
    QString name;                        // shown in the palette picker
    std::vector<BitmapRGBColor> colors;  // ordered: the order decides ties and bands
    BitmapPaletteMapping mapping = BitmapPaletteMapping::original;

    bool operator==(const BitmapPalette&) const = default;

    static const BitmapPalette& original();
    static const BitmapPalette& gameBoy();
    static const BitmapPalette& nes();
    static const BitmapPalette& doom();
    static const BitmapPalette& zxSpectrum();
    static const BitmapPalette& pico8();
    static const BitmapPalette& commodore64();
    static const BitmapPalette& cga();
    static const BitmapPalette& blackAndWhite();
    static const BitmapPalette& grayscale();
    static const BitmapPalette& green();
    static const BitmapPalette& amber();
    // The twelve built-ins in picker order; built once on first use.
    static const std::vector<BitmapPalette>& all();

    static inline const QString customID = QStringLiteral("custom");
    static const std::vector<BitmapRGBColor>& defaultCustomColors();
    // "custom", "Personalizada", the colours in order, nearestRGB.
    static BitmapPalette custom(std::vector<BitmapRGBColor> colors);
    // 2…16 distinct colours separated by commas or white space, each six hexadecimal digits
    // after an optional "#"; none when the text is not acceptable.
    static std::optional<std::vector<BitmapRGBColor>> parseCustomColors(const QString& text);
    // "#RRGGBB" in upper case, joined with ", ".
    static QString customColorsText(const std::vector<BitmapRGBColor>& colors);
    // "custom" parses `customText` (none when invalid); any other id is looked up in `all`
    // exactly, case-sensitively (none when unknown).
    static std::optional<BitmapPalette> resolve(const QString& id, const QString& customText);

    // The colour this palette's mapping gives an unpremultiplied pixel. `original` leaves
    // it; nearestRGB walks the list (lowest index wins a tie); the other two need at least
    // one (bands) or two (black and white) colours.
    BitmapRGBColor map(BitmapRGBColor color) const;
};

// The full ordered search: the first colour at the smallest squared distance. `colors`
// must not be empty.
BitmapRGBColor nearestColor(BitmapRGBColor color, const std::vector<BitmapRGBColor>& colors);

struct BitmapPaletteHash {
    std::size_t operator()(const BitmapPalette& palette) const;
};

}  // namespace lumora
