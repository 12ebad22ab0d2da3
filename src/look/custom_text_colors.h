// A document's own colours for plain, strong (bold) and emphasised (italic) text, each
// switched on or off separately.
#pragma once

#include <QString>

#include "base/json.h"
#include "deck/raw_enum.h"

#include <array>
#include <optional>

namespace lumora {

struct CustomTextColors {
    struct Selection {
        bool isEnabled = false;
        QString color;
        bool operator==(const Selection&) const = default;
    };

    enum class Role { text, strong, emphasis };
    static constexpr std::array<Role, 3> allRoles = {Role::text, Role::strong, Role::emphasis};

    Selection text{false, QStringLiteral("#E3E9E5")};
    Selection strong{false, QStringLiteral("#55FFB3")};
    Selection emphasis{false, QStringLiteral("#7F8A83")};

    bool operator==(const CustomTextColors&) const = default;

    Selection& selection(Role role);
    const Selection& selection(Role role) const;
    static Selection defaultSelection(Role role);

    // Every colour normalised to "#RRGGBB"; a role whose colour is no colour falls back to
    // its default selection (switched off).
    CustomTextColors validated() const;
    // At least one role is switched on with a readable colour.
    bool hasActiveColors() const;

    // {"text", "strong", "emphasis"}, each {"isEnabled", "color"}, written as they are.
    base::json::Value toJson() const;
    // Lenient: a missing or malformed role takes its default; the result is validated.
    // No result only when the value is not an object.
    static std::optional<CustomTextColors> fromJson(const base::json::Value& value);
};

template <>
struct RawEnum<CustomTextColors::Role> {
    static constexpr std::array cases{CustomTextColors::Role::text, CustomTextColors::Role::strong,
                                      CustomTextColors::Role::emphasis};
    static constexpr std::array raws{"text", "strong", "emphasis"};
};

}  // namespace lumora
