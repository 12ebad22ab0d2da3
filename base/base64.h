// Base64 text of bytes: the standard alphabet of RFC 4648 ("A"–"Z", "a"–"z", "0"–"9", "+",
// "/"), "=" filling the last group, no line breaks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);

}  // namespace base
