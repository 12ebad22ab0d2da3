// Colour helpers of the user interface and the named colour themes of the theme picker.
#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace lumora {

class Theme {
  public:
    struct Preset {
        QString name;
        QString foreground;
        std::optional<QString> background;
        bool operator==(const Preset&) const = default;
    };

    // The eight themes, in the order the picker offers them.
    static const std::vector<Preset>& presets();

    // "#" characters trimmed from both ends, the rest read as hexadecimal (low 24 bits);
    // unreadable text gives the accent 0x2DD4A8. Opaque sRGB.
    static QColor color(const QString& hex);
    // "#RRGGBB", each component rounded to the nearest byte.
    static QString hex(const QColor& color);
    // The colour itself when it stands out against the window background (contrast at
    // least 3), otherwise a light fallback.
    static QString controlAccentHex(const QString& hex);
    // The readable accent with its brightness kept within 0.45…0.85.
    static QColor controlTint(const QString& hex);
};

}  // namespace lumora
