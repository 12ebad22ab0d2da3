// The one way the layouts learn how big a text is: the caller passes a function from
// (text, font size in points) to a size in points, at the regular weight, and may pass a
// second one for the semibold weight titles and headings are drawn in. They are called only
// during a layout call, on the caller's thread, and never kept. The engine holds no font of
// its own.
#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "coralith/layout/geometry.h"

namespace coralith {

class TextMeasurer {
  public:
    using Function = std::function<Size(std::string_view text, double fontSize)>;

    TextMeasurer() = default;
    // Any function of (text, size); the semibold weight is measured by it as well.
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, TextMeasurer> &&
             std::is_invocable_r_v<Size, F&, std::string_view, double>) TextMeasurer(F regular)
        : regular_(std::move(regular)) {}
    TextMeasurer(Function regular, Function semibold)
        : regular_(std::move(regular)), semibold_(std::move(semibold)) {}

    // At the regular weight.
    Size operator()(std::string_view text, double fontSize) const {
        return regular_(text, fontSize);
    }
    // At the semibold weight; the regular measure where no semibold one was given.
    Size semibold(std::string_view text, double fontSize) const {
        return semibold_ ? semibold_(text, fontSize) : regular_(text, fontSize);
    }

    explicit operator bool() const { return static_cast<bool>(regular_); }

  private:
    Function regular_;
    Function semibold_;
};

}  // namespace coralith
