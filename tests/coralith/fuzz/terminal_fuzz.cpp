// Feeds arbitrary bytes to the terminal readers and writers: the OSC 11 reply parser, the
// COLORFGBG reader, kitty framing and half-block text of the bytes read as pixels. None may
// crash; parsed channels lie in 0…1 and half-block text is empty exactly when the image is
// refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "coralith/terminal/half_block_renderer.h"
#include "coralith/terminal/kitty_graphics.h"
#include "coralith/terminal/terminal_capabilities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coralith;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto colour = TerminalCapabilities::parseOSC11Color(text)) {
        for (const double channel : {colour->r, colour->g, colour->b}) {
            if (!(channel >= 0 && channel <= 1))
                std::abort();
        }
    }
    (void)TerminalCapabilities::backgroundFromCOLORFGBG(text);
    const std::string framed = KittyGraphics::encode(std::span(data, size), size > 0 ? data[0] : 0);
    if (framed.empty())
        std::abort();

    // The first byte chooses the width (0 included), the rest are RGBA pixels.
    if (size > 0) {
        const int width = data[0] % 17;
        std::vector<RGBA> pixels;
        for (std::size_t i = 1; i + 3 < size; i += 4)
            pixels.push_back({data[i], data[i + 1], data[i + 2], data[i + 3]});
        const int height = width > 0 ? static_cast<int>(pixels.size()) / width + 1 : 3;
        const RGBA background{data[0], 0, 0, static_cast<std::uint8_t>(data[0] & 1 ? 255 : 0)};
        const std::string full = HalfBlockRenderer::render(pixels, width, height - 1, background);
        const bool drawable = width > 0 && height > 1;
        if (full.empty() == drawable)
            std::abort();
        if (!HalfBlockRenderer::render(pixels, width, height, background).empty())
            std::abort();  // one row more than the pixels hold
    }
    return 0;
}
