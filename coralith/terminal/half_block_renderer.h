// RGBA images as terminal text: every character cell shows two pixels stacked, the upper
// half block "▀" in the upper pixel's colour over the lower pixel's colour, both as 24-bit
// escapes. Translucent pixels are blended over a caller-chosen background. Pure.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "coralith/terminal/ansi_color.h"

namespace coralith {

struct RGBA {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;  // 255 opaque, 0 fully transparent

    // 0xRRGGBB, opaque; the top byte is ignored.
    static constexpr RGBA fromHex(std::uint32_t hex) {
        return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex), 255};
    }

    bool operator==(const RGBA&) const = default;
};

namespace HalfBlockRenderer {

inline constexpr std::string_view upperHalf = "\u2580";

// The pixel over the background (whose own alpha plays no part), channels rounded half
// away from zero.
ANSIColor composite(RGBA pixel, RGBA background);
// One cell: the reset escape and a space when both pixels are fully transparent, else the
// foreground/background escape and "▀".
std::string cell(RGBA top, RGBA bottom, RGBA background);
// Row-major pixels, entry y × width + x. (height + 1) / 2 text rows, each ended by the reset
// escape, joined by "\n". "" when a side is below 1, when width × height overflows, or when
// there are fewer pixels than that; extra pixels are ignored. An odd last row's lower
// halves are the background itself.
std::string render(std::span<const RGBA> pixels, int width, int height, RGBA background);

}  // namespace HalfBlockRenderer
}  // namespace coralith
