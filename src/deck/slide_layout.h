// The layout a slide is drawn with; the raw value is the name written after "@layout".
#pragma once

#include "deck/raw_enum.h"

#include <array>

namespace lumora {

enum class SlideLayout {
    cover,
    section,
    content,
    center,
    quote,
};

template <>
struct RawEnum<SlideLayout> {
    static constexpr std::array cases{SlideLayout::cover, SlideLayout::section,
                                      SlideLayout::content, SlideLayout::center,
                                      SlideLayout::quote};
    static constexpr std::array raws{"cover", "section", "content", "center", "quote"};
};

}  // namespace lumora
