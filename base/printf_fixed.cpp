#include "base/printf_fixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace base::num {

std::string printfFixed(double value, int decimals) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // A double has at most 309 integer digits; the decimals come on top.
    std::string buffer(340 + static_cast<std::size_t>(std::max(decimals, 0)), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, std::max(decimals, 0));
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return buffer;
}

}  // namespace base::num
