// The exchange form of a render theme: the same colour roles as colour texts ("#RRGGBBAA"
// when built from a theme). Reading JSON takes any strings; `renderTheme()` validates them.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

struct ThemeWire {
    // Why `renderTheme()` refused the form: the first colour text it could not read, exactly
    // as found.
    struct DecodeError {
        std::string badColor;
        bool operator==(const DecodeError&) const = default;
    };

    std::string ink;
    std::string accent;
    std::string canvas;
    std::string hairline;
    std::string secondaryText;
    std::string tertiaryText;
    std::vector<std::string> palette;
    bool prefersDark = false;

    // The wire form of a theme. Never fails.
    static ThemeWire from(const RenderTheme& theme);

    // The theme, colours read in role order and then the palette in order; the first text
    // the colour reader refuses ends it.
    std::variant<RenderTheme, DecodeError> renderTheme() const;

    // One object with the eight members by field name ("palette" written even when empty).
    base::json::Value toJson() const;
    // Every member required, of its JSON type; other members are ignored. No form on the
    // first problem, described in `error`.
    static std::optional<ThemeWire> fromJson(const base::json::Value& value,
                                             std::string* error = nullptr);

    bool operator==(const ThemeWire&) const = default;
};

}  // namespace coralith
