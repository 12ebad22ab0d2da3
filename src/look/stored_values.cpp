#include "look/stored_values.h"

#include "base/numbers.h"

namespace lumora::stored {

std::optional<bool> boolean(const Defaults& defaults, const QString& key) {
    if (const auto value = defaults.boolean(key)) {
        return value;
    }
    if (const auto value = defaults.number(key)) {
        return *value != 0;
    }
    if (const auto text = defaults.string(key)) {
        if (*text == QStringLiteral("true") || *text == QStringLiteral("1")) {
            return true;
        }
        if (*text == QStringLiteral("false") || *text == QStringLiteral("0")) {
            return false;
        }
    }
    return std::nullopt;
}

std::optional<double> number(const Defaults& defaults, const QString& key) {
    if (const auto value = defaults.number(key)) {
        return value;
    }
    if (const auto text = defaults.string(key)) {
        return base::num::parseDouble(text->toStdString());
    }
    return std::nullopt;
}

}  // namespace lumora::stored
