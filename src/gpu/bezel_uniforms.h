// The monitor bezel's float block and the bezel fields a renderer ignores when it decides
// whether the phosphor afterglow still belongs to the same look.
#pragma once

#include <QRect>
#include <QSize>

#include "look/crt_parameters.h"

#include <vector>

namespace lumora {

// 10 floats: destination width and height, inner scale (0.96 at depth 0 down to 0.80 at
// depth 1), the source's width ÷ height, the depth (clamped to 0…1, 0.5 when not finite),
// the bezel colour, the reflection softness and the glass reflection (both kept in 0…1).
std::vector<float> bezelUniforms(const CRTParameters& parameters, QSize destination,
                                 float sourceAspect);

// Where the block holds whether the draw covers glass only (1) or decides pixel by pixel (0,
// and when the block is shorter).
constexpr size_t kBezelGlassIndex = 10;

// The pixels of a bezel block's destination that are glass for certain: the screen rectangle
// the shader computes, inset past its rounded corners and a margin of rounding, in the
// target's own coordinates (origin at the bottom left, as a scissor rectangle). Empty when
// the screen is too small to have such an interior.
QRect bezelGlassInterior(const std::vector<float>& uniforms, QSize destination);

// The parameters with the bezel's depth, colour, softness and glass reflection set to fixed
// values: changing only those keeps the afterglow.
CRTParameters temporalComparisonCopy(const CRTParameters& parameters);

}  // namespace lumora
