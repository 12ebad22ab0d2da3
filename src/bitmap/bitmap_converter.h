// Turns a decoded image into pixel art: one smooth area-averaging reduction onto a grid of
// pixelSize-square cells (in sRGB, alpha kept), the tone curve, an ordered or error-diffusion
// dither, the palette mapping, and a nearest-neighbour enlargement that makes each cell a
// hard-edged block. Stateless; every bitmap is Format_RGBA8888_Premultiplied and every
// per-pixel decision is made on unpremultiplied integers. Safe to run on many threads.
#pragma once

#include "bitmap/bitmap_adjustments.h"
#include "bitmap/bitmap_palette.h"
#include "platform/cancellation.h"

#include <QImage>
#include <QString>

#include <stdexcept>

namespace lumora {

class BitmapConversionError : public std::runtime_error {
  public:
    enum class Case { invalidPixelSize, emptyPalette, invalidAdjustments, bitmapCreationFailed };

    explicit BitmapConversionError(Case errorCase);

    Case errorCase() const { return case_; }
    // The Portuguese sentence shown to the user.
    QString localizedDescription() const;

  private:
    Case case_;
};

namespace BitmapConverter {

// renderPixelGrid followed by upscale to the size of `image`.
QImage render(const QImage& image, const BitmapPalette& palette, int pixelSize,
              BitmapDitherMode dither, const BitmapAdjustments& adjustments,
              const CancellationToken& cancellation = {});

// The coarse grid, ⌈W / pixelSize⌉ × ⌈H / pixelSize⌉. Checks, in order: pixel size ≥ 1,
// valid adjustments, a palette with colours for its mapping (two for black and white).
// The `original` mapping gets no dither and no mapping. Palettes of nearestRGB with
// 17…65,535 colours go through the shared lookup table. Checks `cancellation` at the start
// and before every row. Throws BitmapConversionError or CancellationError.
QImage renderPixelGrid(const QImage& image, const BitmapPalette& palette, int pixelSize,
                       BitmapDitherMode dither, const BitmapAdjustments& adjustments,
                       const CancellationToken& cancellation = {});

// Nearest-neighbour enlargement: every output pixel is exactly one grid pixel.
QImage upscale(const QImage& grid, int width, int height,
               const CancellationToken& cancellation = {});

}  // namespace BitmapConverter
}  // namespace lumora
