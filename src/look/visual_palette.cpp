#include "look/visual_palette.h"

#include "look/hex_digits.h"

#include <cmath>

namespace lumora {

QString VisualPalette::normalizedHex(const QString& value, const QString& fallback) {
    QString rest = value.trimmed();
    if (rest.startsWith(u'#')) {
        rest.remove(0, 1);
    }
    if (rest.isEmpty()) {
        return fallback.toUpper();
    }
    const std::optional<quint64> number = parseHexDigits(rest);
    if (!number || rest.size() != 6) {
        return fallback.toUpper();
    }
    return QStringLiteral("#%1").arg(*number & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper();
}

Float3 VisualPalette::sRGB(const QString& value, const QString& fallback) {
    const QString normalized = normalizedHex(value, fallback);
    const std::optional<quint64> scanned =
        normalized.size() > 1 ? parseHexDigits(normalized.mid(1)) : std::nullopt;
    const quint64 number = scanned.value_or(0);
    return {static_cast<float>((number >> 16) & 0xFF) / 255.0f,
            static_cast<float>((number >> 8) & 0xFF) / 255.0f,
            static_cast<float>(number & 0xFF) / 255.0f};
}

base::json::Value VisualPalette::toJson() const {
    return base::json::Value{{"accent", accent.toStdString()},
                             {"background", background.toStdString()}};
}

std::optional<VisualPalette> VisualPalette::fromJson(const base::json::Value& value) {
    const auto accent = base::json::string(value, "accent");
    const auto background = base::json::string(value, "background");
    if (!accent || !background) {
        return std::nullopt;
    }
    return VisualPalette{QString::fromStdString(*accent), QString::fromStdString(*background)};
}

double relativeLuminance(Float3 srgb) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(srgb.x) + 0.7152 * linear(srgb.y) + 0.0722 * linear(srgb.z);
}

}  // namespace lumora
