// How a deck ends, as the presentation and the video export play it.
#pragma once

#include "deck/slide_transition.h"

#include <optional>

namespace lumora {

struct DeckEnding {
    std::optional<int> slideIndex;  // the last slide when it ends the show
    SlideTransition transition = SlideTransition::shutdown;
    double duration = 0.0;
    bool showsContent = false;
    double dimming = 1.0;
    bool dimsBackground = true;
    bool dimsContent = true;
    bool operator==(const DeckEnding&) const = default;
};

}  // namespace lumora
