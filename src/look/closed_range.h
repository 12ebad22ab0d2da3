// A closed range of numbers and the clamping rules stored settings go through.
#pragma once

#include <cmath>

namespace lumora {

template <typename T>
struct ClosedRange {
    T lowerBound{};
    T upperBound{};
    bool operator==(const ClosedRange&) const = default;

    // At or below the lower bound gives the lower bound, then above the upper bound gives
    // the upper bound. NaN passes through.
    T clamp(T value) const {
        if (value <= lowerBound) {
            return lowerBound;
        }
        if (value > upperBound) {
            return upperBound;
        }
        return value;
    }
    // A value that is not finite becomes `replacement`; the rest is clamped.
    T repair(T value, T replacement) const {
        return std::isfinite(value) ? clamp(value) : replacement;
    }
};

}  // namespace lumora
