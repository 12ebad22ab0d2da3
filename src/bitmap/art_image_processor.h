// The "8-bit" look of AI art: the service's picture reduced to a grid at most 384 pixels
// wide, every pixel mapped to the fixed 3-3-2 palette of 256 colours (optionally with a 4 × 4
// ordered dither), enlarged four times with hard edges and written as PNG. Independent of
// the configurable pixel-art pipeline. Stateless and synchronous.
#pragma once

#include <QByteArray>

namespace lumora::ArtImageProcessor {

// The largest side read: the art reply's own check lets pictures of up to 4,096 pixels a
// side through, so everything it accepts converts.
inline constexpr int maximumSourceSide = 4096;
inline constexpr int maximumGridWidth = 384;
inline constexpr int enlargement = 4;

// The 8-bit PNG of encoded image bytes (any format Qt reads; the first image). The size is
// read from the header before anything is decoded. Throws AIError: "A imagem recebida não
// pode ser convertida para 8-bit." for bytes that are no readable picture or a side outside
// 1 to 4,096 pixels; "Não foi possível preparar a arte em 8-bit." or "Não foi possível
// exportar a arte em PNG." when the bitmaps or the PNG cannot be made. No side effects.
QByteArray eightBitPNG(const QByteArray& data, bool dither);

}  // namespace lumora::ArtImageProcessor
