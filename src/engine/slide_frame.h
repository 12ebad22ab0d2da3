// One position of a presentation: a slide, and how many of its build steps are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lumora {

struct SlideFrame {
    std::int64_t index = 0;  // the slide's position in the deck, from 0
    std::int64_t step = 0;   // build steps already revealed; 0 is the slide as first shown

    bool operator==(const SlideFrame&) const = default;
};

}  // namespace lumora

template <>
struct std::hash<lumora::SlideFrame> {
    std::size_t operator()(const lumora::SlideFrame& frame) const noexcept {
        const std::size_t first = std::hash<std::int64_t>{}(frame.index);
        return first ^ (std::hash<std::int64_t>{}(frame.step) + 0x9e3779b97f4a7c15ULL +
                        (first << 6) + (first >> 2));
    }
};
