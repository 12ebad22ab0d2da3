// PNG images framed for the kitty terminal graphics protocol.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace coralith::KittyGraphics {

// Transmit-and-display commands carrying the bytes as Base64, `chunkSize` Base64 characters
// per command (at least 1): ESC "_Gf=100,a=T,m=1;" piece ESC "\" for the first, "m=" and the
// more-flag for the rest, "0" on the last. No bytes give one command with an empty payload.
// Nothing checks that the bytes are PNG.
std::string encode(std::span<const std::uint8_t> pngData, int chunkSize);

}  // namespace coralith::KittyGraphics
