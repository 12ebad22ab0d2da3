// The chrome items a slide can set or force empty. The first four are texts held in the
// slide fields of the same name; the last three are drawn items without text of their own.
#pragma once

#include "deck/raw_enum.h"

#include <array>

namespace lumora {

enum class SlideDetail {
    kicker,
    badge,
    crumb,
    hint,
    pagination,
    progress,
    rules,
};

template <>
struct RawEnum<SlideDetail> {
    static constexpr std::array cases{
        SlideDetail::kicker,     SlideDetail::badge,    SlideDetail::crumb, SlideDetail::hint,
        SlideDetail::pagination, SlideDetail::progress, SlideDetail::rules};
    static constexpr std::array raws{"kicker",     "badge",    "crumb", "hint",
                                     "pagination", "progress", "rules"};
};

}  // namespace lumora
