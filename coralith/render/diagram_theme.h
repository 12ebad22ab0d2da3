// The colour roles every diagram kind is drawn with: ink for strokes and primary text, two
// weaker text colours, the canvas, an accent, a hairline and a categorical palette, plus
// whether the theme is meant for a dark surface. Built once, immutable, passed by value.
//
// Colours keep their channels as exact doubles: a toolkit colour stores 16-bit channels,
// and 0.5 would no longer round to 80 in the fingerprint.
#pragma once

#include <string>
#include <vector>

#include <QColor>

#include "base/hasher.h"
#include "coralith/scene/diagram_color.h"

namespace coralith {

// A colour as a caller hands it to a theme: exact sRGB channels (not clamped until the
// theme resolves them), or a toolkit colour, of which only an invalid one cannot convert.
class ThemeColor {
  public:
    ThemeColor(double red, double green, double blue, double alpha = 1.0);
    // Channels as 8-bit values over 255.
    static ThemeColor rgb8(int red, int green, int blue, double alpha = 1.0);
    // An invalid QColor is the one colour that does not convert to sRGB.
    explicit ThemeColor(const QColor& color);

    bool isConvertible() const { return convertible_; }
    // The resolved value: channels clamped into 0 … 1; opaque black when not convertible.
    DiagramColor resolved() const;
    // The digest in the fingerprint: the resolved hexString, or "(" description ")".
    std::string digest() const;

    // The colour handed to a painter; at(a) replaces (does not multiply) the alpha.
    QColor qcolor() const;
    QColor at(double alpha) const;

    bool operator==(const ThemeColor&) const = default;

  private:
    double red_ = 0, green_ = 0, blue_ = 0, alpha_ = 1;
    bool convertible_ = true;
};

class DiagramTheme {
  public:
    struct Resolved {
        DiagramColor ink;
        DiagramColor secondaryText;
        DiagramColor tertiaryText;
        DiagramColor canvas;
        DiagramColor accent;
        DiagramColor hairline;
        std::vector<DiagramColor> palette;

        bool operator==(const Resolved&) const = default;
        friend void hashAppend(base::Hasher& h, const Resolved& r) {
            h.combine(r.ink, r.secondaryText, r.tertiaryText, r.canvas, r.accent, r.hairline,
                      r.palette);
        }
    };

    DiagramTheme(ThemeColor ink, ThemeColor secondaryTextColor, ThemeColor tertiaryTextColor,
                 ThemeColor canvas, ThemeColor accent, ThemeColor hairline, bool prefersDark,
                 std::vector<ThemeColor> palette);
    // The built-in light or dark theme.
    explicit DiagramTheme(bool prefersDark);

    // #5B8FF9, #5AD8A6, #F6BD16, #E8684A, #6DC8EC, #9270CA.
    static const std::vector<ThemeColor>& defaultPalette();
    // The built-in accent, the same under light and dark.
    static ThemeColor builtInAccent();

    const ThemeColor& ink() const { return ink_; }
    const ThemeColor& secondaryTextColor() const { return secondaryText_; }
    const ThemeColor& tertiaryTextColor() const { return tertiaryText_; }
    const ThemeColor& canvas() const { return canvas_; }
    const ThemeColor& accent() const { return accent_; }
    const ThemeColor& hairline() const { return hairline_; }
    bool prefersDark() const { return prefersDark_; }
    const std::vector<ThemeColor>& palette() const { return palette_; }
    // The digests of the six roles and the palette, then "d" or "l".
    const std::string& fingerprint() const { return fingerprint_; }
    const Resolved& resolved() const { return resolved_; }

    // The palette entry for a series or category; negative indices wrap from the end; the
    // accent when the palette is empty.
    const ThemeColor& categoricalColor(int index) const;

  private:
    ThemeColor ink_, secondaryText_, tertiaryText_, canvas_, accent_, hairline_;
    bool prefersDark_ = false;
    std::vector<ThemeColor> palette_;
    std::string fingerprint_;
    Resolved resolved_;
};

}  // namespace coralith
