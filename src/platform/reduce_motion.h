// Whether the desktop asks for reduced motion: its animations-off setting, read once per
// run and kept. Tests and callers that know better set it.
#pragma once

#include <optional>

namespace lumora {

class ReduceMotion {
  public:
    // True when the desktop has animations switched off (GNOME's "enable-animations" false),
    // or the value set below.
    static bool isOn();
    // Replaces the desktop's answer; none goes back to asking the desktop.
    static void setOverride(std::optional<bool> value);
};

}  // namespace lumora
