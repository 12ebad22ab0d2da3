// Bytes of an image to a decoded, upright, ready-to-draw image asset, within the size and
// dimension limits of slide images. Raster formats go through QImageReader (sizes read from
// the header before any pixel), SVG through QtSvg at its point size, and an animated GIF
// also yields its animation. Safe on any thread.
#pragma once

#include "engine/native_asset_error.h"
#include "render/slide/assets.h"

#include <QByteArray>

#include <variant>

namespace lumora {

using NativeImageLoad = std::variant<NativeImageAsset, NativeAssetError>;

namespace NativeImageDecoding {

inline constexpr qsizetype imageByteLimit = 20'000'000;
inline constexpr qsizetype gifByteLimit = 64'000'000;
inline constexpr int sideLimit = 16'384;
inline constexpr qint64 pixelLimit = 100'000'000;
inline constexpr int animatedSideLimit = 2'048;

bool hasGIFSignature(const QByteArray& bytes);
// Whether the text at the start of `bytes` (its first 4,096 bytes, a character cut at the end
// allowed) is UTF-8 holding "<svg".
bool looksLikeSVG(const QByteArray& bytes);
// At most 64,000,000 bytes when the bytes begin like a GIF, 20,000,000 otherwise.
bool permitsImageData(const QByteArray& bytes);
// The byte limit that applies to data beginning with `prefix` (its first six bytes).
qsizetype byteLimit(const QByteArray& prefix);

NativeImageLoad decode(const QByteArray& bytes);

}  // namespace NativeImageDecoding

}  // namespace lumora
