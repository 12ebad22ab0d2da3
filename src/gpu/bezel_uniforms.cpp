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

QRect bezelGlassInterior(const std::vector<float>& uniforms, QSize destination) {
    if (uniforms.size() < 4 || destination.isEmpty() || !std::isfinite(uniforms[2]) ||
        !std::isfinite(uniforms[3])) {
        return {};
    }
    // As the shader holds them.
    const double w = destination.width();
    const double h = destination.height();
    const double inner = std::clamp(static_cast<double>(uniforms[2]), 0.1, 1.0);
    const double aspect = std::clamp(static_cast<double>(uniforms[3]), 0.05, 20.0);
    const double screenW = aspect > w / h ? w * inner : h * inner * aspect;
    const double screenH = aspect > w / h ? w * inner / aspect : h * inner;
    // A corner of radius r leaves the glass only within r·(1 − 1/√2) of the rectangle's
    // sides; two pixels more keep the float arithmetic of both sides apart.
    const double radius = std::min(screenW, screenH) * 0.045;
    const double inset = radius * 0.3 + 2.0;
    const int left = static_cast<int>(std::ceil((w - screenW) / 2 + inset));
    const int right = static_cast<int>(std::floor((w + screenW) / 2 - inset));
    const int bottom = static_cast<int>(std::ceil((h - screenH) / 2 + inset));
    const int top = static_cast<int>(std::floor((h + screenH) / 2 - inset));
    if (right <= left || top <= bottom) {
        return {};
    }
    return QRect(left, bottom, right - left, top - bottom);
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
