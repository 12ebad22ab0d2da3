// The nearest-colour table of large palettes: the RGB cube in 32 × 32 × 32 cells, each
// holding the few palette colours that can be nearest to a colour inside it, so a query
// costs a handful of distances and answers exactly what the full ordered search would.
// Tables are built once per palette value in one process-wide cache.
#pragma once

#include "bitmap/bitmap_palette.h"
#include "platform/cancellation.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace lumora {

class BitmapColorLookup {
  public:
    // Builds the table of 1…65,535 colours; checks `cancellation` at each of the 32 red steps.
    explicit BitmapColorLookup(std::vector<BitmapRGBColor> colors,
                               const CancellationToken& cancellation = {});

    // The palette colour at the smallest squared distance; the lowest index wins a tie.
    BitmapRGBColor nearest(BitmapRGBColor color) const;

    const std::vector<BitmapRGBColor>& colors() const { return colors_; }
    // 32,769 entries: cell k's candidates are candidates()[offsets()[k] … offsets()[k + 1]).
    const std::vector<std::int64_t>& offsets() const { return offsets_; }
    // Palette indices, ascending within a cell.
    const std::vector<std::uint16_t>& candidates() const { return candidates_; }

  private:
    std::vector<BitmapRGBColor> colors_;
    std::vector<std::int64_t> offsets_;
    std::vector<std::uint16_t> candidates_;
};

// One table per palette value (identifier, name, colours and mapping), kept until the
// process ends. One mutex guards the map and every build, so a palette is built once however
// many renders ask at the same time; a cancelled build stores nothing.
class BitmapColorLookupCache {
  public:
    static BitmapColorLookupCache& shared();

    // The palette's table, built on the first request. Throws CancellationError.
    std::shared_ptr<const BitmapColorLookup> table(const BitmapPalette& palette,
                                                   const CancellationToken& cancellation = {});

  private:
    std::mutex mutex_;
    std::unordered_map<BitmapPalette, std::shared_ptr<const BitmapColorLookup>, BitmapPaletteHash>
        tables_;
};

}  // namespace lumora
