// Small helpers shared by the JSON forms of the look records.
#pragma once

#include <QByteArray>
#include <QString>

#include "base/json.h"

#include <functional>
#include <optional>
#include <vector>

namespace lumora::look_json {

using Value = base::json::Value;

// A 32-bit float as the JSON number of its shortest text (0.23f is written 0.23).
Value floatNumber(float value);
// A JSON number read as a 32-bit float; no result when it is not a number or does not fit.
std::optional<float> toFloat(const Value& value);

inline std::string utf8(const QString& text) {
    return text.toStdString();
}
inline QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

std::optional<QString> string(const Value& object, std::string_view key);

// Parses stored data; no result when it is not one JSON value.
std::optional<Value> parse(const QByteArray& data);
// Compact JSON, keys sorted; no result when the value holds a number that is not finite.
std::optional<QByteArray> write(const Value& value);

// Decodes a stored JSON array element by element, leaving out every element that fails;
// data that is not a JSON array gives an empty list.
template <typename T>
std::vector<T> decodeSurviving(const QByteArray& data,
                               const std::function<std::optional<T>(const Value&)>& decode) {
    std::vector<T> result;
    const std::optional<Value> parsed = parse(data);
    if (!parsed || !parsed->is_array()) {
        return result;
    }
    for (const Value& element : *parsed) {
        if (std::optional<T> decoded = decode(element)) {
            result.push_back(std::move(*decoded));
        }
    }
    return result;
}

}  // namespace lumora::look_json
