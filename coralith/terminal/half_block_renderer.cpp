#include "coralith/terminal/half_block_renderer.h"

#include <cmath>
#include <limits>

namespace coralith::HalfBlockRenderer {
namespace {

// "\x1b[38;2;255;255;255;48;2;255;255;255m▀" is 38 bytes; most cells are shorter.
constexpr std::size_t kBytesPerColumn = 24;

std::uint8_t mix(std::uint8_t over, std::uint8_t under, double t) {
    return static_cast<std::uint8_t>(std::round(t * over + (1 - t) * under));
}

void appendCell(std::string& out, RGBA top, RGBA bottom, RGBA background) {
    if (top.a == 0 && bottom.a == 0) {
        out += sgrReset;
        out += ' ';
        return;
    }
    out += "\x1b[38;2;";
    appendSGRChannels(out, composite(top, background));
    out += ";48;2;";
    appendSGRChannels(out, composite(bottom, background));
    out += 'm';
    out += upperHalf;
}

}  // namespace

ANSIColor composite(RGBA pixel, RGBA background) {
    if (pixel.a == 0) {
        return {background.r, background.g, background.b};
    }
    if (pixel.a == 255) {
        return {pixel.r, pixel.g, pixel.b};
    }
    const double t = pixel.a / 255.0;
    return {mix(pixel.r, background.r, t), mix(pixel.g, background.g, t),
            mix(pixel.b, background.b, t)};
}

std::string cell(RGBA top, RGBA bottom, RGBA background) {
    std::string text;
    appendCell(text, top, bottom, background);
    return text;
}

std::string render(std::span<const RGBA> pixels, int width, int height, RGBA background) {
    if (width < 1 || height < 1) {
        return {};
    }
    const auto columns = static_cast<std::size_t>(width);
    const auto lines = static_cast<std::size_t>(height);
    if (lines > std::numeric_limits<std::size_t>::max() / columns ||
        pixels.size() < columns * lines) {
        return {};
    }
    std::string text;
    for (std::size_t y = 0; y < lines; y += 2) {
        if (y > 0) {
            text += '\n';
        }
        text.reserve(text.size() + columns * kBytesPerColumn);
        for (std::size_t x = 0; x < columns; ++x) {
            const RGBA top = pixels[y * columns + x];
            const RGBA bottom = y + 1 < lines ? pixels[(y + 1) * columns + x] : background;
            appendCell(text, top, bottom, background);
        }
        text += sgrReset;
    }
    return text;
}

}  // namespace coralith::HalfBlockRenderer
