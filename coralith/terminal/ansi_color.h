// The colours of text written for terminals: 24-bit colours, whether a drawing writes them
// at all, and the pieces of the SGR escapes that carry them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// ESC "[0m": back to the terminal's own colours.
inline constexpr std::string_view sgrReset = "\x1b[0m";
// Appends "r;g;b" in decimal without leading zeros, as the 24-bit SGR escapes take them
// after "38;2;" (foreground) or "48;2;" (background).
void appendSGRChannels(std::string& out, ANSIColor color);

}  // namespace coralith
