// Enumerations with text raw values: every case listed in declaration order, the raw
// value of a case, and the case of an exact, case-sensitive raw value.
//
// An enumeration opts in by specialising RawEnum<E> with `cases` (the cases in declaration
// order) and `raws` (their raw values, same order).
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace lumora {

template <typename E>
struct RawEnum;

template <typename E>
concept RawEnumeration = requires {
    RawEnum<E>::cases;
    RawEnum<E>::raws;
};

// Every case, in declaration order.
template <RawEnumeration E>
constexpr const auto& allCases() {
    return RawEnum<E>::cases;
}

template <RawEnumeration E>
QString rawValue(E value) {
    const auto& cases = RawEnum<E>::cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i] == value) {
            return QString::fromLatin1(RawEnum<E>::raws[i]);
        }
    }
    return {};
}

// The case whose raw value is exactly `raw`; nothing for any other text.
template <RawEnumeration E>
std::optional<E> fromRaw(const QString& raw) {
    const auto& cases = RawEnum<E>::cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (raw == QLatin1String(RawEnum<E>::raws[i])) {
            return cases[i];
        }
    }
    return std::nullopt;
}

}  // namespace lumora
