// The ending fade of the final slide: how much it dims, whether it dims one layer alone, and
// the look with the effects that paint their own background dimmed along with it.
#pragma once

#include "look/crt_parameters.h"
#include "look/effect_chain.h"

#include <optional>
#include <vector>

namespace lumora {

struct EndingPlan {
    float dimming = 0;     // clamped to 0…1; not a number counts as 0
    bool layered = false;  // exactly one of the two layers dims, by more than 0
};

EndingPlan planEnding(double dimming, bool dimsBackground, bool dimsContent);

// 4 floats: progress, the whole-slide dimming (only when both layers dim), the shutdown
// flag and the layered flag.
std::vector<float> endingUniforms(float progress, const EndingPlan& plan, bool dimsBackground,
                                  bool dimsContent, bool shutdown);
// 2 floats: the background and foreground weights of the layer mix.
std::vector<float> layerWeights(const EndingPlan& plan, bool dimsBackground, bool dimsContent);

// The look scaled for a dimmed background: the uniform noise of the crt effect and the
// realistic phosphor background, noise and rolling bar, in the parameters and in the
// settings each realistic phosphor pass carries (a setting a pass lacks stays absent).
void dimBackgroundEffects(float factor, CRTParameters& parameters, std::vector<ShaderPass>& passes);

}  // namespace lumora
