#include "look/theme.h"

#include "look/hex_digits.h"
#include "look/visual_palette.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// The window background against which control accents are measured: white level 30/255.
const QColor& windowBackground() {
    static const QColor color = QColor::fromRgbF(30.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f);
    return color;
}

Float3 components(const QColor& color) {
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF()};
}

}  // namespace

const std::vector<Theme::Preset>& Theme::presets() {
    static const std::vector<Preset> list = {
        {"Mint", "#00FFB0", "#00120B"},    {"Amber", "#FFB000", "#1A1100"},
        {"Void", "#DCDAD8", "#000000"},    {"Ice", "#71B7FF", "#030608"},
        {"Rose", "#FF7896", "#080404"},    {"Frutty", "#EA3354", "#FAE6EE"},
        {"Genesis", "#1F2224", "#FFFFFF"}, {"Vegan", "#3A856B", "#FFFFFF"},
    };
    return list;
}

QColor Theme::color(const QString& hex) {
    qsizetype begin = 0;
    qsizetype end = hex.size();
    while (begin < end && hex[begin] == u'#') {
        ++begin;
    }
    while (end > begin && hex[end - 1] == u'#') {
        --end;
    }
    const quint64 number = parseHexDigits(hex.mid(begin, end - begin)).value_or(0x2DD4A8);
    return QColor::fromRgbF(static_cast<float>((number >> 16) & 0xFF) / 255.0f,
                            static_cast<float>((number >> 8) & 0xFF) / 255.0f,
                            static_cast<float>(number & 0xFF) / 255.0f, 1.0f);
}

QString Theme::hex(const QColor& color) {
    const QColor rgb = color.toRgb();
    const auto byte = [](float component) {
        return static_cast<int>(std::round(static_cast<double>(component) * 255.0));
    };
    return QStringLiteral("#%1%2%3")
        .arg(byte(rgb.redF()), 2, 16, QChar(u'0'))
        .arg(byte(rgb.greenF()), 2, 16, QChar(u'0'))
        .arg(byte(rgb.blueF()), 2, 16, QChar(u'0'))
        .toUpper();
}

QString Theme::controlAccentHex(const QString& hex) {
    const double lc = relativeLuminance(components(color(hex)));
    const double lw = relativeLuminance(components(windowBackground()));
    const double ratio = (std::max(lc, lw) + 0.05) / (std::min(lc, lw) + 0.05);
    return ratio < 3.0 ? QStringLiteral("#FFF1FF") : hex;
}

QColor Theme::controlTint(const QString& hex) {
    const QColor accent = color(controlAccentHex(hex)).toHsv();
    const float brightness = std::clamp(accent.valueF(), 0.45f, 0.85f);
    return QColor::fromHsvF(accent.hueF(), accent.saturationF(), brightness, 1.0f);
}

}  // namespace lumora
