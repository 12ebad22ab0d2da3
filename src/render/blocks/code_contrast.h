// Colours of code on the code card: luminance and contrast (WCAG 2), brightness changes
// that make a colour readable on the card, and the code palette of a slide.
#pragma once

#include <QColor>
#include <QString>

namespace lumora {

namespace NativeCodeContrast {

struct Palette {
    QColor ink;             // plain code text, card frame and label rule
    QColor accent;          // keywords and the language label
    QColor muted;           // comments
    bool inverted = false;  // at least one colour had to change to be readable on the card
    bool operator==(const Palette&) const = default;
};

// The colour of every code card: #0E1412.
QColor cardBackground();

// Relative luminance of an sRGB colour.
double luminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05).
double contrastRatio(const QColor& a, const QColor& b);

// The colour itself when its contrast with `background` reaches `minimum`; otherwise the
// first brightness, stepping by 0.04 upwards from the inverse of its own, that reaches it,
// with hue, saturation and alpha kept; brightness 1 when none does.
QColor readable(const QColor& color, const QColor& background, double minimum);

// The code palette of a slide with this background: unchanged on a dark slide, made
// readable on the card on a light one.
Palette palette(const QColor& ink, const QColor& accent, const QColor& muted,
                const QColor& background);

// The palette of a render that draws no slide: white ink and accent, gray comments.
Palette defaultPalette();

// "#RRGGBB" in upper case.
QString hex(const QColor& color);

}  // namespace NativeCodeContrast

}  // namespace lumora
