#include "coralith/terminal/kitty_graphics.h"

#include <algorithm>

#include "base/base64.h"

namespace coralith::KittyGraphics {

std::string encode(std::span<const std::uint8_t> pngData, int chunkSize) {
    const std::size_t chunk = static_cast<std::size_t>(std::max(chunkSize, 1));
    const std::string payload = base::base64Encode(pngData);
    if (payload.empty()) {
        return "\x1b_Gf=100,a=T,m=0;\x1b\\";
    }
    std::string commands;
    commands.reserve(payload.size() + (payload.size() / chunk + 1) * 24);
    for (std::size_t start = 0; start < payload.size(); start += chunk) {
        const bool more = payload.size() - start > chunk;
        commands += start == 0 ? "\x1b_Gf=100,a=T,m=" : "\x1b_Gm=";
        commands += more ? '1' : '0';
        commands += ';';
        commands.append(payload, start, chunk);
        commands += "\x1b\\";
    }
    return commands;
}

}  // namespace coralith::KittyGraphics
