// Whether the user asked the desktop for less motion. Read anew on every call, so a change
// takes effect at the next frame.
#pragma once

#include <optional>

namespace lumora::ReducedMotion {

// The desktop's wish: LUMORA_REDUCED_MOTION=1 in the environment, else GTK's
// "gtk-enable-animations" switched off (GTK_ENABLE_ANIMATIONS=0), else no.
bool prefersReducedMotion();

// Tests and demos pin the answer; std::nullopt goes back to the desktop's.
void setOverride(std::optional<bool> reduced);

}  // namespace lumora::ReducedMotion
