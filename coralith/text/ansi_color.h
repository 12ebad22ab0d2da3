// The colours of text written for terminals: 24-bit foreground colours and whether a
// drawing writes them at all.
#pragma once

#include <cstdint>

namespace coralith {

struct ANSIColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // 0xRRGGBB; the top byte is ignored.
    static constexpr ANSIColor fromHex(std::uint32_t hex) {
        return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex)};
    }

    bool operator==(const ANSIColor&) const = default;
};

// `plain` writes no escapes; `truecolor` writes ESC "[38;2;r;g;bm" foreground escapes.
enum class ASCIIColorMode : std::uint8_t { plain, truecolor };

}  // namespace coralith
