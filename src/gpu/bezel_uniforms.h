// The monitor bezel's float block and the bezel fields a renderer ignores when it decides
// whether the phosphor afterglow still belongs to the same look.
#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

#include "look/crt_parameters.h"

#include <vector>

namespace lumora {

// 10 floats: destination width and height, inner scale (0.96 at depth 0 down to 0.80 at
// depth 1), the source's width ÷ height, the depth (clamped to 0…1, 0.5 when not finite),
// the bezel colour, the reflection softness and the glass reflection (both kept in 0…1).
std::vector<float> bezelUniforms(const CRTParameters& parameters, QSize destination,
                                 float sourceAspect);

// Where the block holds the region a draw covers (see BezelRegion); a shorter block is
// decided pixel by pixel.
constexpr size_t kBezelRegionIndex = 10;

// The parts the bezel is drawn in, each with the program variant that holds only what its
// pixels need; `perPixel` draws any pixel, the others only pixels of their kind: the glass
// away from its edge and its shade, the case past the bevel, the glass near its edge, the
// case near it (the bevel).
enum class BezelRegion { perPixel = 0, glass = 1, bezelCase = 2, glassEdge = 3, bevel = 4 };

// Where a bezel block's destination is which part, as rectangles in the target's own
// coordinates (origin at the bottom left, as scissor rectangles), in drawing order; parts
// without pixels are left out. Together they cover the target; each keeps a margin of two
// pixels from the lines the shader computes, so float rounding on either side never puts a
// pixel in the wrong part, and only a thin line along the glass's edge and its rounded
// corners are decided pixel by pixel.
struct BezelPart {
    BezelRegion region = BezelRegion::perPixel;
    std::vector<QRect> rectangles;
};
std::vector<BezelPart> bezelParts(const std::vector<float>& uniforms, QSize destination);

// The size of the blurred picture the bevel reflects for a picture of `content`'s size: the
// size of the mipmap level the reflection softness picks (1 at softness 0 to 7 at softness
// 1, fractions in between), at least 1 × 1.
QSize bezelReflectionSize(const std::vector<float>& uniforms, QSize content);

// The texels of that reflection the bezel ever reads: the outer row and column on each side
// and a square at each corner, where the case follows the glass's rounded corner inside the
// screen rectangle.
std::vector<QRect> bezelReflectionBorder(const std::vector<float>& uniforms, QSize destination,
                                         QSize reflection);

// The glass screen's width and height in pixels for a bezel block, as the shader works them
// out.
QSizeF bezelScreenSize(const std::vector<float>& uniforms, QSize destination);

// The pixels of the framed picture (of `picture`'s size) that the bezel reads besides those
// under its plain glass: under the glass's edge and rounded corners, and the border its
// bevel's reflection averages. A picture drawn only there is all the bezel needs when its
// plain glass is drawn by other means. Rectangles in the picture's own coordinates (origin
// at the bottom left, as scissor rectangles).
std::vector<QRect> bezelPictureBorder(const std::vector<float>& uniforms, QSize destination,
                                      QSize picture);

// The parameters with the bezel's depth, colour, softness and glass reflection set to fixed
// values: changing only those keeps the afterglow.
CRTParameters temporalComparisonCopy(const CRTParameters& parameters);

}  // namespace lumora
