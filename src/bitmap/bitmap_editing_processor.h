// The still-image entry point of the pixel-art editor: decodes bytes at the working size,
// renders them with the settings to PNG, and decodes whole images for the preview pane.
// Synchronous and stateless; called from background tasks. Limits are checked on the
// header before any decoding, so an oversized file fails fast and memory stays bounded.
// Every refusal is an AIError with its Portuguese sentence; cancellation is reported with
// CancellationError, never with a message.
#pragma once

#include "bitmap/bitmap_editing_settings.h"
#include "platform/cancellation.h"

#include <QByteArray>
#include <QImage>

namespace lumora::BitmapEditingProcessor {

inline constexpr qsizetype maximumBytes = 64'000'000;
// The largest picture `decode` reads: scaled reads of most formats decode at full size first.
inline constexpr qint64 maximumDecodePixels = 100'000'000;
inline constexpr qint64 maximumPreviewPixels = 64'000'000;

// At most `maxDimension` (1…4096) pixels on the longer side, upright, never enlarged.
QImage decode(const QByteArray& data, int maxDimension);

// A complete still image at full size, at most 64,000,000 bytes and pixels; cut files are
// refused.
QImage preview(const QByteArray& data, const CancellationToken& cancellation = {});

// The settings' pixel art of `data` at the working size, as PNG bytes. May also throw
// BitmapConversionError.
QByteArray render(const QByteArray& data, const BitmapEditingSettings& settings,
                  const CancellationToken& cancellation = {});

QByteArray png(const QImage& image);

}  // namespace lumora::BitmapEditingProcessor
