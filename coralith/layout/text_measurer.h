// The one way the layouts learn how big a text is: the caller passes a function from
// (text, font size in points) to a size in points. It is called only during a layout
// call, on the caller's thread, and never kept. The engine holds no font of its own.
#pragma once

#include <functional>
#include <string_view>

#include "coralith/layout/geometry.h"

namespace coralith {

using TextMeasurer = std::function<Size(std::string_view text, double fontSize)>;

}  // namespace coralith
