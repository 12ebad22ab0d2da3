#include "coralith/render/diagram_theme.h"

#include <algorithm>

namespace coralith {

ThemeColor::ThemeColor(double red, double green, double blue, double alpha)
    : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

ThemeColor ThemeColor::rgb8(int red, int green, int blue, double alpha) {
    return ThemeColor(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

ThemeColor::ThemeColor(const QColor& color) : convertible_(color.isValid()) {
    if (convertible_) {
        float r = 0, g = 0, b = 0, a = 1;
        color.toRgb().getRgbF(&r, &g, &b, &a);
        red_ = r;
        green_ = g;
        blue_ = b;
        alpha_ = a;
    }
}

DiagramColor ThemeColor::resolved() const {
    if (!convertible_) {
        return DiagramColor(0, 0, 0, 1);
    }
    return DiagramColor(red_, green_, blue_, alpha_);
}

std::string ThemeColor::digest() const {
    // The only colour that cannot convert is the invalid one; its description is fixed.
    return convertible_ ? resolved().hexString() : std::string("(QColor(Invalid))");
}

QColor ThemeColor::qcolor() const {
    const DiagramColor c = resolved();
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

QColor ThemeColor::at(double alpha) const {
    QColor color = qcolor();
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

DiagramTheme::DiagramTheme(ThemeColor ink, ThemeColor secondaryTextColor,
                           ThemeColor tertiaryTextColor, ThemeColor canvas, ThemeColor accent,
                           ThemeColor hairline, bool prefersDark, std::vector<ThemeColor> palette)
    : ink_(ink),
      secondaryText_(secondaryTextColor),
      tertiaryText_(tertiaryTextColor),
      canvas_(canvas),
      accent_(accent),
      hairline_(hairline),
      prefersDark_(prefersDark),
      palette_(std::move(palette)) {
    for (const ThemeColor* role :
         {&ink_, &secondaryText_, &tertiaryText_, &canvas_, &accent_, &hairline_}) {
        fingerprint_ += role->digest();
    }
    for (const ThemeColor& color : palette_) {
        fingerprint_ += color.digest();
        resolved_.palette.push_back(color.resolved());
    }
    fingerprint_ += prefersDark_ ? "d" : "l";
    resolved_.ink = ink_.resolved();
    resolved_.secondaryText = secondaryText_.resolved();
    resolved_.tertiaryText = tertiaryText_.resolved();
    resolved_.canvas = canvas_.resolved();
    resolved_.accent = accent_.resolved();
    resolved_.hairline = hairline_.resolved();
}

namespace {

DiagramTheme builtIn(bool dark) {
    const int text = dark ? 242 : 29;
    const int textBlue = dark ? 244 : 31;
    return DiagramTheme(
        ThemeColor::rgb8(text, text, textBlue, 1.0), ThemeColor::rgb8(text, text, textBlue, 0.55),
        ThemeColor::rgb8(text, text, textBlue, 0.38),
        dark ? ThemeColor::rgb8(27, 27, 29) : ThemeColor::rgb8(255, 255, 255),
        DiagramTheme::builtInAccent(),
        dark ? ThemeColor::rgb8(255, 255, 255, 0.12) : ThemeColor::rgb8(0, 0, 0, 0.12), dark,
        DiagramTheme::defaultPalette());
}

}  // namespace

DiagramTheme::DiagramTheme(bool prefersDark) : DiagramTheme(builtIn(prefersDark)) {}

const std::vector<ThemeColor>& DiagramTheme::defaultPalette() {
    static const std::vector<ThemeColor> palette{
        ThemeColor::rgb8(0x5B, 0x8F, 0xF9), ThemeColor::rgb8(0x5A, 0xD8, 0xA6),
        ThemeColor::rgb8(0xF6, 0xBD, 0x16), ThemeColor::rgb8(0xE8, 0x68, 0x4A),
        ThemeColor::rgb8(0x6D, 0xC8, 0xEC), ThemeColor::rgb8(0x92, 0x70, 0xCA)};
    return palette;
}

ThemeColor DiagramTheme::builtInAccent() {
    // No desktop accent colour is read: one fixed blue under both appearances.
    return ThemeColor::rgb8(0x0A, 0x84, 0xFF);
}

const ThemeColor& DiagramTheme::categoricalColor(int index) const {
    if (palette_.empty()) {
        return accent_;
    }
    const long long n = static_cast<long long>(palette_.size());
    return palette_[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace coralith
