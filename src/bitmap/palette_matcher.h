// The palette mapping of one render. Palettes of up to sixteen colours are searched through
// a grid of the RGB cube in 32 × 32 × 32 cells made while the render runs: a cell, when first
// met, keeps the few colours that can be nearest to any colour inside it, so a pixel costs a
// handful of distances. Larger palettes go through the shared lookup table, which works the
// same way. Either way the answer is the full ordered search's (lowest index wins a tie).
// One object per render and thread: the grid is not shared.
#pragma once

#include "bitmap/bitmap_color_lookup.h"
#include "bitmap/bitmap_palette.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumora {

class PaletteMatcher {
  public:
    // `palette` must outlive the matcher; `table` is its lookup table, when it has one.
    PaletteMatcher(const BitmapPalette& palette, std::shared_ptr<const BitmapColorLookup> table);

    BitmapRGBColor operator()(BitmapRGBColor color) {
        if (table_) {
            return table_->nearest(color);
        }
        if (!small_) {
            return palette_.map(color);
        }
        const int cell = (color.red >> 3) * 1024 + (color.green >> 3) * 32 + (color.blue >> 3);
        std::uint32_t candidates = cells_[std::size_t(cell)];
        if (candidates == 0) {
            candidates = cells_[std::size_t(cell)] = candidatesOf(cell);
        }
        if ((candidates & (candidates - 1)) == 0) {  // one colour: no distance needed
            return palette_.colors[std::size_t(std::countr_zero(candidates))];
        }
        return nearestAmong(color, candidates);
    }

  private:
    // Bit i set: colour i can be nearest somewhere in the cell; never 0.
    std::uint16_t candidatesOf(int cell) const;
    BitmapRGBColor nearestAmong(BitmapRGBColor color, std::uint32_t candidates) const {
        const auto& colors = palette_.colors;
        int index = std::countr_zero(candidates);
        BitmapRGBColor best = colors[std::size_t(index)];
        std::int32_t bestDistance = std::int32_t(squaredDistance(color, best));
        for (candidates &= candidates - 1; candidates != 0; candidates &= candidates - 1) {
            index = std::countr_zero(candidates);
            const BitmapRGBColor candidate = colors[std::size_t(index)];
            const auto distance = std::int32_t(squaredDistance(color, candidate));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
        return best;
    }

    const BitmapPalette& palette_;
    std::shared_ptr<const BitmapColorLookup> table_;
    bool small_ = false;
    std::vector<std::uint16_t> cells_;  // 32 × 32 × 32 cells; 0 until first met
};

}  // namespace lumora
