// The modifier words in an image's alternative text ("![Logo fit 50%](logo.png)"): how the
// image is laid out, drawn and played. This is the one reader and the one writer of them.
#pragma once

#include "look/closed_range.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

namespace NativeImagePlacement {

struct Parsed {
    bool isInline = false;     // "inline": stays in the text flow instead of becoming media
    bool left = false;         // "left"
    bool right = false;        // "right"
    bool fit = false;          // "fit": the whole image inside its box
    bool fill = false;         // "fill": covers its box, cropped
    bool original = false;     // "original": slide media without a scrim
    bool filtered = false;     // "filtered": slide media always with a scrim
    bool hidden = false;       // "hide": laid out but not drawn
    bool autoplay = false;     // "autoplay"
    bool loop = false;         // "loop"
    bool muted = false;        // "mute"
    bool autoadvance = false;  // "autoadvance"
    double scale = 100;        // "N%": percent of the laid-out size, 1…1000
    double alpha = 1;          // "alpha(a)": opacity, 0…1
    double cornerRadius = 6;   // "corner-radius(r)": points, 0…200
    // "position(x,y)": percent of the free space, 0…100, from the top-left.
    QPointF legacyPosition{50, 50};
    // "slide-origin(x,y)": the lower-left corner in canvas points from the canvas's
    // lower-left corner, y upwards; not limited here.
    std::optional<QPointF> placement;
    QStringList warnings;  // one per malformed word, in word order

    bool operator==(const Parsed&) const = default;
};

// What `updating` does with one modifier.
template <typename Value>
struct ModifierChange {
    enum class Kind { keep, remove, set };
    Kind kind = Kind::keep;
    Value value{};

    static ModifierChange keep() { return {Kind::keep, Value{}}; }
    static ModifierChange remove() { return {Kind::remove, Value{}}; }
    static ModifierChange set(Value value) { return {Kind::set, value}; }
};

struct PlacementBounds {
    ClosedRange<double> x;
    ClosedRange<double> y;
    bool operator==(const PlacementBounds&) const = default;
};

// Reads the modifier words of an alternative text; never fails.
Parsed parse(const QString& alt);

// The alternative text with new values for the absolute position, the scale, the opacity,
// "fit" and "fill". Every other word is kept in order; white space becomes single spaces.
QString updating(const QString& alt, ModifierChange<QPointF> placement,
                 ModifierChange<double> scale, ModifierChange<double> alpha,
                 ModifierChange<bool> fit, ModifierChange<bool> fill);

// Where an image of this size may be placed: from just off the canvas's left and bottom
// edges to just off its right and top edges.
PlacementBounds bounds(const QSizeF& imageSize, const QSizeF& canvasSize);

}  // namespace NativeImagePlacement

}  // namespace lumora
