// The sentence an importer refuses with, for comparing in tests.
#pragma once

#include "platform/ai_error.h"

#include <QString>

#include <functional>

namespace lumora::testing {

// The AIError's message, or "(no error)" when the action succeeds.
inline QString failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const AIError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

}  // namespace lumora::testing
