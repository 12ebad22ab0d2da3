#include "deck/deck_address.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lumora {
namespace {

// A JSON integer that fits in 64 bits; a number with a zero fraction counts as one.
std::optional<qint64> integerValue(const base::json::Value& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return static_cast<qint64>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        constexpr double limit = 9223372036854775808.0;  // 2^63
        if (std::trunc(number) == number && number >= -limit && number < limit) {
            return static_cast<qint64>(number);
        }
    }
    return std::nullopt;
}

}  // namespace

base::json::Value DeckAddress::toJson() const {
    base::json::Value object = base::json::Value::object();
    object["slide"] = slide;
    if (block) {
        object["block"] = *block;
    }
    object["anchor"] = anchor.toStdString();
    return object;
}

std::optional<DeckAddress> DeckAddress::fromJson(const base::json::Value& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const base::json::Value* slide = base::json::member(object, "slide");
    const base::json::Value* anchor = base::json::member(object, "anchor");
    if (!slide || !anchor || !anchor->is_string()) {
        return std::nullopt;
    }
    DeckAddress address;
    const std::optional<qint64> slideIndex = integerValue(*slide);
    if (!slideIndex) {
        return std::nullopt;
    }
    address.slide = *slideIndex;
    if (const base::json::Value* block = base::json::member(object, "block");
        block && !block->is_null()) {
        address.block = integerValue(*block);
        if (!address.block) {
            return std::nullopt;
        }
    }
    address.anchor = QString::fromStdString(anchor->get<std::string>());
    return address;
}

}  // namespace lumora
