#include "look/json_coding.h"

#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumora::look_json {

Value floatNumber(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{}) {
        return static_cast<double>(value);
    }
    const std::optional<double> shortest =
        base::num::parseDouble(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    return shortest.value_or(static_cast<double>(value));
}

std::optional<float> toFloat(const Value& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<QString> string(const Value& object, std::string_view key) {
    const std::optional<std::string> text = base::json::string(object, key);
    if (!text) {
        return std::nullopt;
    }
    return qtext(*text);
}

std::optional<Value> parse(const QByteArray& data) {
    return base::json::parse(
        std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

std::optional<QByteArray> write(const Value& value) {
    const std::optional<std::string> text = base::json::write(value);
    if (!text) {
        return std::nullopt;
    }
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}

}  // namespace lumora::look_json
