// Enumerations with text raw values: rawValue(e) gives the text, fromRaw<E>(text) the case
// whose raw value is exactly that text (case-sensitive, untrimmed), or nothing.
#pragma once

#include <optional>
#include <string_view>

namespace coralith {

template <class Enum>
std::optional<Enum> fromRaw(std::string_view raw);

}  // namespace coralith
