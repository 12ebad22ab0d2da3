// Reading colour digits: the whole text as an unsigned hexadecimal number.
#pragma once

#include <QString>

#include <optional>

namespace lumora {

// Digits 0-9, a-f, A-F and nothing else; no result for empty text or any other character.
// Longer texts keep their low bits.
inline std::optional<quint64> parseHexDigits(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    quint64 number = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9') {
            digit = u - u'0';
        } else if (u >= u'a' && u <= u'f') {
            digit = u - u'a' + 10;
        } else if (u >= u'A' && u <= u'F') {
            digit = u - u'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        number = (number << 4) | static_cast<quint64>(digit);
    }
    return number;
}

}  // namespace lumora
