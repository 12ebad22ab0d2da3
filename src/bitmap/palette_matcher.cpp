#include "bitmap/palette_matcher.h"

#include <cmath>
#include <limits>

namespace lumora {

PaletteMatcher::PaletteMatcher(const BitmapPalette& palette,
                               std::shared_ptr<const BitmapColorLookup> table)
    : palette_(palette), table_(std::move(table)) {
    small_ = !table_ && palette_.mapping == BitmapPaletteMapping::nearestRGB &&
             !palette_.colors.empty() && palette_.colors.size() <= 16;
    if (small_) {
        cells_.assign(32 * 32 * 32, 0);
    }
}

std::uint16_t PaletteMatcher::candidatesOf(int cell) const {
    // A cell holds the levels 8k … 8k + 7 of each channel, so every colour of it lies within
    // √48 of the centre (8k + 4 on each channel). A palette colour farther from the centre
    // than the closest one by more than 2√48 (< 14) is never nearest inside the cell: the
    // rule of the shared lookup table.
    const BitmapRGBColor centre{std::uint8_t(8 * (cell >> 10) + 4),
                                std::uint8_t(8 * ((cell >> 5) & 31) + 4),
                                std::uint8_t(8 * (cell & 31) + 4)};
    std::int64_t closest = std::numeric_limits<std::int64_t>::max();
    for (const BitmapRGBColor& color : palette_.colors) {
        closest = std::min(closest, squaredDistance(centre, color));
    }
    const double reach = std::sqrt(double(closest)) + 14;
    const auto limit = static_cast<std::int64_t>(reach * reach);
    std::uint16_t candidates = 0;
    for (std::size_t i = 0; i < palette_.colors.size(); ++i) {
        if (squaredDistance(centre, palette_.colors[i]) <= limit) {
            candidates = std::uint16_t(candidates | (1u << i));
        }
    }
    return candidates;
}

}  // namespace lumora
