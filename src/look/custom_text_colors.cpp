#include "look/custom_text_colors.h"

#include "look/json_coding.h"
#include "look/visual_palette.h"

namespace lumora {

using base::json::Value;

CustomTextColors::Selection& CustomTextColors::selection(Role role) {
    switch (role) {
        case Role::text:
            return text;
        case Role::strong:
            return strong;
        case Role::emphasis:
            return emphasis;
    }
    return text;
}

const CustomTextColors::Selection& CustomTextColors::selection(Role role) const {
    return const_cast<CustomTextColors*>(this)->selection(role);
}

CustomTextColors::Selection CustomTextColors::defaultSelection(Role role) {
    return CustomTextColors{}.selection(role);
}

CustomTextColors CustomTextColors::validated() const {
    CustomTextColors result = *this;
    for (const Role role : allRoles) {
        Selection& chosen = result.selection(role);
        const QString normalized = VisualPalette::normalizedHex(chosen.color, QString());
        if (normalized.isEmpty()) {
            chosen = defaultSelection(role);
        } else {
            chosen.color = normalized;
        }
    }
    return result;
}

bool CustomTextColors::hasActiveColors() const {
    for (const Role role : allRoles) {
        const Selection& chosen = selection(role);
        if (chosen.isEnabled && !VisualPalette::normalizedHex(chosen.color, QString()).isEmpty()) {
            return true;
        }
    }
    return false;
}

Value CustomTextColors::toJson() const {
    Value object = Value::object();
    for (const Role role : allRoles) {
        const Selection& chosen = selection(role);
        object[look_json::utf8(rawValue(role))] =
            Value{{"isEnabled", chosen.isEnabled}, {"color", look_json::utf8(chosen.color)}};
    }
    return object;
}

std::optional<CustomTextColors> CustomTextColors::fromJson(const Value& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    CustomTextColors colors;
    for (const Role role : allRoles) {
        const Value* stored = base::json::member(value, look_json::utf8(rawValue(role)));
        if (stored == nullptr) {
            continue;
        }
        const std::optional<bool> enabled = base::json::boolean(*stored, "isEnabled");
        const std::optional<QString> color = look_json::string(*stored, "color");
        if (enabled && color) {
            colors.selection(role) = {*enabled, *color};
        }
    }
    return colors.validated();
}

}  // namespace lumora
