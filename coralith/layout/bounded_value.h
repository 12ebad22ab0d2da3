// Numbers of records built in code read the way the parsers write them: a value that is not
// a number counts as the fallback, others are held to ±10^12 (the parsers' number range),
// so that sums, spans and coordinates derived from them stay finite.
#pragma once

#include <algorithm>
#include <cmath>

namespace coralith {

inline constexpr double kValueLimit = 1e12;

inline double boundedValue(double value, double fallback = 0) {
    return std::isnan(value) ? fallback : std::clamp(value, -kValueLimit, kValueLimit);
}

}  // namespace coralith
