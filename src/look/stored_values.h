// Lenient reads of settings values: a value stored through a text-based settings file comes
// back as text, so numbers and switches are also accepted in their C-locale text form.
#pragma once

#include <QString>

#include "platform/defaults.h"

#include <optional>

namespace lumora::stored {

// A boolean, a number (non-zero is true) or the text "true"/"false"/"1"/"0".
std::optional<bool> boolean(const Defaults& defaults, const QString& key);
// A number, or text that reads as one in the C locale.
std::optional<double> number(const Defaults& defaults, const QString& key);

}  // namespace lumora::stored
