// The named colours of CSS ("gray", "rebeccapurple", ...): the one table of them in the
// diagram engine. Diagram sources write colours by these names; the parsers recognise a
// name here and the scenes turn it into a colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace coralith {

// 0xRRGGBB of a CSS colour name in any letter case ("Gray", "LIGHTBLUE"); nothing for any
// other text, "transparent" included (it names no colour value).
std::optional<std::uint32_t> cssNamedColor(std::string_view name);

}  // namespace coralith
