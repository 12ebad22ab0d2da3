#include "platform/reduced_motion.h"

#include <QtGlobal>

#include <atomic>

namespace lumora::ReducedMotion {

namespace {

// -1: no override, 0: motion allowed, 1: reduced.
std::atomic<int> pinned{-1};

}  // namespace

bool prefersReducedMotion() {
    if (const int value = pinned.load(); value >= 0) {
        return value == 1;
    }
    if (qEnvironmentVariableIntValue("LUMORA_REDUCED_MOTION") == 1) {
        return true;
    }
    return qEnvironmentVariableIsSet("GTK_ENABLE_ANIMATIONS") &&
           qEnvironmentVariableIntValue("GTK_ENABLE_ANIMATIONS") == 0;
}

void setOverride(std::optional<bool> reduced) {
    pinned.store(reduced ? (*reduced ? 1 : 0) : -1);
}

}  // namespace lumora::ReducedMotion
