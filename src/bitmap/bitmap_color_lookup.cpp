#include "bitmap/bitmap_color_lookup.h"

#include <cmath>
#include <limits>

namespace lumora {
namespace {

constexpr int kCells = 32 * 32 * 32;

int cellOf(BitmapRGBColor color) {
    return (color.red >> 3) * 1024 + (color.green >> 3) * 32 + (color.blue >> 3);
}

}  // namespace

BitmapColorLookup::BitmapColorLookup(std::vector<BitmapRGBColor> colors,
                                     const CancellationToken& cancellation)
    : colors_(std::move(colors)) {
    offsets_.reserve(kCells + 1);
    for (int r = 0; r < 32; ++r) {
        cancellation.check();
        for (int g = 0; g < 32; ++g) {
            for (int b = 0; b < 32; ++b) {
                offsets_.push_back(static_cast<std::int64_t>(candidates_.size()));
                // Every colour of the cell lies within √48 of its centre; any colour farther
                // than the closest by more than 2√48 (< 14) can never be nearest inside it.
                const BitmapRGBColor centre{static_cast<std::uint8_t>(8 * r + 4),
                                            static_cast<std::uint8_t>(8 * g + 4),
                                            static_cast<std::uint8_t>(8 * b + 4)};
                std::int64_t closest = std::numeric_limits<std::int64_t>::max();
                for (const BitmapRGBColor& color : colors_) {
                    closest = std::min(closest, squaredDistance(centre, color));
                }
                const double reach = std::sqrt(double(closest)) + 14;
                const auto limit = static_cast<std::int64_t>(reach * reach);
                for (std::size_t i = 0; i < colors_.size(); ++i) {
                    if (squaredDistance(centre, colors_[i]) <= limit) {
                        candidates_.push_back(static_cast<std::uint16_t>(i));
                    }
                }
            }
        }
    }
    offsets_.push_back(static_cast<std::int64_t>(candidates_.size()));
}

BitmapRGBColor BitmapColorLookup::nearest(BitmapRGBColor color) const {
    const int cell = cellOf(color);
    const std::int64_t end = offsets_[cell + 1];
    BitmapRGBColor best = colors_[candidates_[offsets_[cell]]];
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t i = offsets_[cell]; i < end; ++i) {
        const BitmapRGBColor candidate = colors_[candidates_[i]];
        const std::int64_t distance = squaredDistance(color, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

BitmapColorLookupCache& BitmapColorLookupCache::shared() {
    static BitmapColorLookupCache cache;
    return cache;
}

std::shared_ptr<const BitmapColorLookup> BitmapColorLookupCache::table(
    const BitmapPalette& palette, const CancellationToken& cancellation) {
    const std::lock_guard lock(mutex_);
    cancellation.check();
    if (const auto found = tables_.find(palette); found != tables_.end()) {
        return found->second;
    }
    // Built under the lock on purpose: concurrent renders wait instead of building twice.
    auto table = std::make_shared<const BitmapColorLookup>(palette.colors, cancellation);
    tables_.emplace(palette, table);
    return table;
}

}  // namespace lumora
