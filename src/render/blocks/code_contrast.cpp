#include "render/blocks/code_contrast.h"

#include "look/visual_palette.h"

#include <algorithm>
#include <cmath>

namespace lumora::NativeCodeContrast {
namespace {

double ratio(double first, double second) {
    const double lighter = std::max(first, second);
    const double darker = std::min(first, second);
    return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace

QColor cardBackground() {
    return QColor::fromRgbF(14 / 255.0f, 20 / 255.0f, 18 / 255.0f, 1.0f);
}

double luminance(const QColor& color) {
    if (!color.isValid()) {
        return 0;
    }
    const QColor rgb = color.toRgb();
    return relativeLuminance(Float3{static_cast<float>(rgb.redF()),
                                    static_cast<float>(rgb.greenF()),
                                    static_cast<float>(rgb.blueF())});
}

double contrastRatio(const QColor& a, const QColor& b) {
    return ratio(luminance(a), luminance(b));
}

QColor readable(const QColor& color, const QColor& background, double minimum) {
    if (!color.isValid()) {
        return color;
    }
    const double backgroundLuminance = luminance(background);
    if (ratio(luminance(color), backgroundLuminance) >= minimum) {
        return color;
    }
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
    float alpha = 1;
    color.toHsv().getHsvF(&hue, &saturation, &brightness, &alpha);
    const auto withBrightness = [&](double value) {
        return QColor::fromHsvF(hue, saturation, static_cast<float>(value), alpha).toRgb();
    };
    for (double s = 1.0 - brightness; s < 1.0; s += 0.04) {
        const QColor candidate = withBrightness(s);
        if (ratio(luminance(candidate), backgroundLuminance) >= minimum) {
            return candidate;
        }
    }
    return withBrightness(1.0);
}

Palette palette(const QColor& ink, const QColor& accent, const QColor& muted,
                const QColor& background) {
    const QColor card = cardBackground();
    if (contrastRatio(background, card) < 4.5) {
        return Palette{ink, accent, muted, false};
    }
    Palette result{readable(ink, card, 4.5), readable(accent, card, 4.5),
                   readable(muted, card, 3.0), false};
    result.inverted = result.ink != ink || result.accent != accent || result.muted != muted;
    return result;
}

Palette defaultPalette() {
    return palette(QColor(Qt::white), QColor(Qt::white), QColor::fromRgbF(0.5f, 0.5f, 0.5f),
                   QColor(Qt::black));
}

QString hex(const QColor& color) {
    if (!color.isValid()) {
        return QStringLiteral("#000000");
    }
    const QColor rgb = color.toRgb();
    const auto byte = [](double component) {
        return std::clamp(static_cast<int>(std::round(component * 255.0)), 0, 255);
    };
    return QStringLiteral("#%1%2%3")
        .arg(byte(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(byte(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(byte(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace lumora::NativeCodeContrast
