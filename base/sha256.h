// SHA-256, the one digest the system uses for anchors, cache keys and file names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view data);
std::string sha256Hex(std::string_view data);
// Lower-case hexadecimal digits, two per byte.
std::string hexString(std::span<const std::uint8_t> bytes);

}  // namespace base
