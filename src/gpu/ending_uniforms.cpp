#include "gpu/ending_uniforms.h"

#include <algorithm>
#include <cmath>

namespace lumora {

EndingPlan planEnding(double dimming, bool dimsBackground, bool dimsContent) {
    const double d = std::isnan(dimming) ? 0.0 : std::clamp(dimming, 0.0, 1.0);
    return {static_cast<float>(d), dimsBackground != dimsContent && d > 0};
}

std::vector<float> endingUniforms(float progress, const EndingPlan& plan, bool dimsBackground,
                                  bool dimsContent, bool shutdown) {
    return {progress, dimsBackground && dimsContent ? plan.dimming : 0.0f, shutdown ? 1.0f : 0.0f,
            plan.layered ? 1.0f : 0.0f};
}

std::vector<float> layerWeights(const EndingPlan& plan, bool dimsBackground, bool dimsContent) {
    return {dimsBackground ? 1.0f - plan.dimming : 1.0f, dimsContent ? 1.0f - plan.dimming : 1.0f};
}

void dimBackgroundEffects(float factor, CRTParameters& parameters,
                          std::vector<ShaderPass>& passes) {
    parameters.noiseUniformStrength *= factor;
    RealisticPhosphorParameters& phosphor = parameters.realisticPhosphor;
    phosphor.background = {phosphor.background.x * factor, phosphor.background.y * factor,
                           phosphor.background.z * factor};
    phosphor.noise *= factor;
    phosphor.rollingStrength *= factor;
    static const QString keys[] = {QStringLiteral("backgroundR"), QStringLiteral("backgroundG"),
                                   QStringLiteral("backgroundB"), QStringLiteral("noise"),
                                   QStringLiteral("rollingStrength")};
    for (ShaderPass& pass : passes) {
        if (pass.effect != CRTEffect::realisticPhosphor) {
            continue;
        }
        for (const QString& key : keys) {
            if (auto found = pass.settings.find(key); found != pass.settings.end()) {
                found->second *= factor;
            }
        }
    }
}

}  // namespace lumora
