#include "gpu/transition_uniforms.h"

#include "look/transition_effect_setting.h"

#include <cmath>

namespace lumora {

int transitionModeCode(SlideTransition transition) {
    switch (transition) {
        case SlideTransition::none:
            return 0;
        case SlideTransition::fade:
            return 1;
        case SlideTransition::phosphor:
            return 5;
        case SlideTransition::glitch:
            return 6;
        case SlideTransition::shutdown:
            return 7;
        case SlideTransition::interlace:
            return 8;
        case SlideTransition::snow:
            return 9;
        case SlideTransition::terminal:
            return 10;
    }
    return 0;
}

bool isSignalTransition(SlideTransition transition) {
    return transition == SlideTransition::glitch || transition == SlideTransition::shutdown ||
           transition == SlideTransition::snow;
}

std::array<float, 4> resolvedKnobUniforms(
    SlideTransition transition, const std::optional<DocumentTransitionConfiguration>& configuration,
    const Defaults& defaults) {
    if (!configuration) {
        return knobUniforms(transition, defaults);
    }
    std::array<float, 4> uniforms{0, 0, 0, 0};
    const std::vector<TransitionKnob>& list = knobs(transition);
    for (size_t i = 0; i < list.size() && i < uniforms.size(); ++i) {
        const TransitionKnob& knob = list[i];
        double value = knob.standard;
        if (auto found = configuration->values.find(knob.key);
            found != configuration->values.end()) {
            value = found->second;
        } else if (transition == SlideTransition::terminal && knob.key == QStringLiteral("rows")) {
            value = 0;
        }
        if (!std::isfinite(value)) {
            value = knob.standard;
        }
        uniforms[i] = static_cast<float>(value);
    }
    return uniforms;
}

TransitionColors transitionColors(const std::vector<ShaderPass>& chain,
                                  const CRTParameters& parameters) {
    const std::vector<ShaderPass> passes = active(chain);
    for (const ShaderPass& pass : passes) {
        if (pass.effect == CRTEffect::realisticPhosphor && pass.intensity > 0.001) {
            std::vector<float> block =
                phosphorUniforms(parameters.realisticPhosphor, {0, 0}, 0,
                                 static_cast<float>(pass.intensity), false, {});
            pass.applySettings(block);
            return {true, {block[5], block[6], block[7]}, {block[8], block[9], block[10]}};
        }
    }
    if (!passes.empty()) {
        const KnobSettings& settings = passes.front().settings;
        static const char* const keys[] = {"transitionForegroundR", "transitionForegroundG",
                                           "transitionForegroundB", "transitionBackgroundR",
                                           "transitionBackgroundG", "transitionBackgroundB"};
        std::array<float, 6> values{};
        bool complete = true;
        for (size_t i = 0; i < values.size() && complete; ++i) {
            const auto found = settings.find(QString::fromLatin1(keys[i]));
            complete = found != settings.end();
            if (complete) {
                values[i] = found->second;
            }
        }
        if (complete) {
            return {true, {values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
        }
    }
    return {false, parameters.realisticPhosphor.phosphor, parameters.realisticPhosphor.background};
}

std::vector<float> transitionUniforms(const TransitionBlockInput& input) {
    float phase = input.direction;
    if (input.transition == SlideTransition::shutdown && input.terminalShutdown) {
        phase = 2.0f;
    } else if (input.transition == SlideTransition::shutdown && input.terminalReveal) {
        phase = 3.0f;
    }
    return {input.progress,
            static_cast<float>(transitionModeCode(input.transition)),
            phase,
            input.knobs[0],
            input.knobs[1],
            input.knobs[2],
            input.knobs[3],
            input.colors.found ? 1.0f : 0.0f,
            input.colors.foreground.x,
            input.colors.foreground.y,
            input.colors.foreground.z,
            input.colors.background.x,
            input.colors.background.y,
            input.colors.background.z};
}

}  // namespace lumora
