#include "gpu/bezel_uniforms.h"

#include "look/visual_palette.h"

#include <algorithm>
#include <cmath>

namespace lumora {

std::vector<float> bezelUniforms(const CRTParameters& parameters, QSize destination,
                                 float sourceAspect) {
    const double depth =
        std::isfinite(parameters.bezelDepth) ? std::clamp(parameters.bezelDepth, 0.0, 1.0) : 0.5;
    const auto d = static_cast<float>(depth);
    const float innerScale = 0.88f + static_cast<float>((0.5 - depth) * 0.16);
    const double softnessValue = parameters.bezelReflectionSoftness;
    const double softness = !std::isfinite(softnessValue) ? 0.5
                            : softnessValue > 0           ? std::min(softnessValue, 1.0)
                                                          : 0.0;
    const double glassValue = parameters.glassReflection;
    const double glass =
        std::isfinite(glassValue) && glassValue > 0 ? std::min(glassValue, 1.0) : 0.0;
    return {static_cast<float>(destination.width()),
            static_cast<float>(destination.height()),
            innerScale,
            sourceAspect,
            d,
            parameters.bezelColor.x,
            parameters.bezelColor.y,
            parameters.bezelColor.z,
            static_cast<float>(softness),
            static_cast<float>(glass)};
}

CRTParameters temporalComparisonCopy(const CRTParameters& parameters) {
    CRTParameters copy = parameters;
    copy.bezelDepth = 0.5;
    copy.bezelColor = VisualPalette::sRGB(kDefaultBezelHex, kDefaultBezelHex);
    copy.bezelReflectionSoftness = 0.5;
    copy.glassReflection = 0;
    return copy;
}

}  // namespace lumora
