// What the transition shaders are told: the mode code of each transition, its four knob
// floats, the colours of the look and the 14-float transition block.
#pragma once

#include "deck/slide_transition.h"
#include "look/crt_parameters.h"
#include "look/document_visual_configuration.h"
#include "look/effect_chain.h"

#include <array>
#include <optional>
#include <vector>

namespace lumora {

class Defaults;

// fade 1, phosphor 5, glitch 6, shutdown 7, interlace 8, snow 9, terminal 10, none 0.
int transitionModeCode(SlideTransition transition);
// glitch, shutdown and snow draw a separate signal image over the processed mix.
bool isSignalTransition(SlideTransition transition);

// The four knob floats in knob order, 0 past the transition's knobs. Without a document
// configuration the application-wide values of `defaults`; with one its values, a missing
// value being the standard (0 for terminal's "rows") and a value that is not finite the
// standard.
std::array<float, 4> resolvedKnobUniforms(
    SlideTransition transition, const std::optional<DocumentTransitionConfiguration>& configuration,
    const Defaults& defaults);

struct TransitionColors {
    bool found = false;
    Float3 foreground;
    Float3 background;
    bool operator==(const TransitionColors&) const = default;
};

// The colours of a chain: its first realistic phosphor pass brighter than 0.001, else the
// six transition colour settings of its first active pass, else the parameters' phosphor
// colours (not marked found).
TransitionColors transitionColors(const std::vector<ShaderPass>& chain,
                                  const CRTParameters& parameters);

struct TransitionBlockInput {
    float progress = 0;
    SlideTransition transition = SlideTransition::none;
    float direction = 1;
    bool terminalShutdown = false;
    bool terminalReveal = false;
    std::array<float, 4> knobs{};
    TransitionColors colors;
};

// The 14 floats: progress, mode, phase (2 for a held shutdown, 3 for a shutdown reveal, else
// the direction), the knobs, the colour flag, foreground and background.
std::vector<float> transitionUniforms(const TransitionBlockInput& input);

}  // namespace lumora
