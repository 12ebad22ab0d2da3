// A text measurer with fixed metrics for layout tests: 7 points per character of the
// widest line and 14 points per line, unless the text is listed with a size of its own.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/text.h"
#include "coralith/layout/text_measurer.h"

namespace coralith::testing {

inline TextMeasurer fixedMetrics(std::map<std::string, Size> sizes = {}) {
    return [sizes = std::move(sizes)](std::string_view text, double) -> Size {
        if (const auto it = sizes.find(std::string(text)); it != sizes.end())
            return it->second;
        std::size_t widest = 0;
        std::size_t lines = 0;
        for (const auto line : base::text::split(text, '\n')) {
            widest = std::max(widest, base::text::graphemeCount(line));
            ++lines;
        }
        return {7.0 * static_cast<double>(std::max<std::size_t>(widest, 1)),
                14.0 * static_cast<double>(std::max<std::size_t>(lines, 1))};
    };
}

// "prefix" followed by the number.
inline std::string numbered(std::string prefix, long long number) {
    return prefix.append(std::to_string(number));
}

}  // namespace coralith::testing
