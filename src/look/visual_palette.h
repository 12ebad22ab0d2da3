// Colour text ("#RRGGBB") and the deck palette that palette-linked screen effects take over.
#pragma once

#include <QString>

#include "base/json.h"
#include "look/vectors.h"

#include <optional>

namespace lumora {

// The two deck colours, stored as written (no normalisation).
struct VisualPalette {
    QString accent;
    QString background;

    bool operator==(const VisualPalette&) const = default;

    // The one normalisation of colour text: blanks trimmed, one leading "#" optional, six
    // hexadecimal digits in either case, written "#RRGGBB" in upper case; otherwise the
    // fallback in upper case. With an empty fallback an empty result means "no colour".
    static QString normalizedHex(const QString& value, const QString& fallback);
    // Colour text as red, green, blue in 0…1; an invalid value gives the fallback's colour
    // and an invalid fallback gives black.
    static Float3 sRGB(const QString& value, const QString& fallback);

    // {"accent": string, "background": string}; both keys are required.
    base::json::Value toJson() const;
    static std::optional<VisualPalette> fromJson(const base::json::Value& value);
};

inline const QString kDefaultAccentHex = QStringLiteral("#2DD4A8");
inline const QString kDefaultBackgroundHex = QStringLiteral("#080C0B");
inline const QString kDefaultBezelHex = QStringLiteral("#161718");

// WCAG 2 relative luminance of an sRGB colour.
double relativeLuminance(Float3 srgb);

}  // namespace lumora
