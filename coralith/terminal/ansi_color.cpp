#include "coralith/terminal/ansi_color.h"

namespace coralith {

void appendSGRChannels(std::string& out, ANSIColor color) {
    out += std::to_string(color.r);
    out += ';';
    out += std::to_string(color.g);
    out += ';';
    out += std::to_string(color.b);
}

}  // namespace coralith
