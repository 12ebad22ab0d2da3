// The monitor bezel's float block and the bezel fields a renderer ignores when it decides
// whether the phosphor afterglow still belongs to the same look.
#pragma once

#include <QSize>

#include "look/crt_parameters.h"

#include <vector>

namespace lumora {

// 10 floats: destination width and height, inner scale (0.96 at depth 0 down to 0.80 at
// depth 1), the source's width ÷ height, the depth (clamped to 0…1, 0.5 when not finite),
// the bezel colour, the reflection softness and the glass reflection (both kept in 0…1).
std::vector<float> bezelUniforms(const CRTParameters& parameters, QSize destination,
                                 float sourceAspect);

// The parameters with the bezel's depth, colour, softness and glass reflection set to fixed
// values: changing only those keeps the afterglow.
CRTParameters temporalComparisonCopy(const CRTParameters& parameters);

}  // namespace lumora
