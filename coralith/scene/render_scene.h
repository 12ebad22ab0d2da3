// The display list every laid-out diagram becomes: a canvas size, a background colour and a
// flat list of drawing elements in drawing order (a later element covers an earlier one).
// Points, origin at the top left, y growing downward; angles in radians, a positive
// rotation turning clockwise on the canvas. No drawing toolkit is needed to read one.
//
// Plain values: the constructors store what they are given; nothing is clamped or checked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/json.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/markdown_label.h"
#include "coralith/scene/diagram_color.h"

namespace coralith {

// The parts of a RenderScene, defined before it so that its lists can hold them.
namespace scene {

enum class FontWeight { regular, medium, semibold };

struct Stroke {
    DiagramColor color;
    double width = 1;
    bool dashed = false;

    bool operator==(const Stroke&) const = default;
};

struct Move {
    Point point;

    bool operator==(const Move&) const = default;
};
struct Line {
    Point point;

    bool operator==(const Line&) const = default;
};
// A quadratic Bézier segment to `to` with the one control point `control`.
struct Quad {
    Point to;
    Point control;

    bool operator==(const Quad&) const = default;
};
struct Close {
    bool operator==(const Close&) const = default;
};
using PathVerb = std::variant<Move, Line, Quad, Close>;

// Both corner radii equal to `radius`; 0 or less means square corners. Rectangles are
// read in standardised form.
struct RoundedRect {
    Rect rect;
    double radius = 0;

    bool operator==(const RoundedRect&) const = default;
};
// The ellipse inscribed in the rectangle.
struct Ellipse {
    Rect rect;

    bool operator==(const Ellipse&) const = default;
};
// Closed through the points in order.
struct Polygon {
    std::vector<Point> points;

    bool operator==(const Polygon&) const = default;
};
struct Path {
    std::vector<PathVerb> verbs;

    bool operator==(const Path&) const = default;
};
using ShapePath = std::variant<RoundedRect, Ellipse, Polygon, Path>;

// The interior is painted first and the outline over it; an absent fill or stroke is
// not painted.
struct Shape {
    ShapePath path;
    std::optional<DiagramColor> fill;
    std::optional<Stroke> stroke;

    bool operator==(const Shape&) const = default;
};

// An open line, never filled. An arrowhead sits on the first (last) point, pointing
// away from its neighbour; it needs at least two points and does not shorten the line.
struct Polyline {
    std::vector<Point> points;
    Stroke stroke;
    bool startArrow = false;
    bool endArrow = false;

    bool operator==(const Polyline&) const = default;
};

// One run of text drawn as one line, centred on `center` both ways, rotated about it;
// `backing` is a plate drawn under it.
// `string` is what the label says (codes decoded, Markdown markers removed, display lines
// joined by line feeds); `styled` keeps a Markdown label's lines with their bold and italic
// runs, and is empty for any other text. The wire carries `string` only.
struct Text {
    std::string string;
    Point center;
    double fontSize = 12;
    FontWeight weight = FontWeight::regular;
    DiagramColor color;
    std::optional<DiagramColor> backing;
    double rotation = 0;
    std::vector<std::vector<DiagramLayoutEngine::EmphasisRun>> styled;

    bool operator==(const Text&) const = default;
};

using Element = std::variant<Shape, Polyline, Text>;

}  // namespace scene

struct RenderScene {
    using FontWeight = scene::FontWeight;
    using Stroke = scene::Stroke;
    using Move = scene::Move;
    using Line = scene::Line;
    using Quad = scene::Quad;
    using Close = scene::Close;
    using RoundedRect = scene::RoundedRect;
    using Ellipse = scene::Ellipse;
    using Polygon = scene::Polygon;
    using Path = scene::Path;
    using Shape = scene::Shape;
    using Polyline = scene::Polyline;
    using Text = scene::Text;
    using PathVerb = scene::PathVerb;
    using ShapePath = scene::ShapePath;
    using Element = scene::Element;

    // "regular", "medium", "semibold"; any other text gives no weight.
    static std::optional<FontWeight> fontWeightFromRaw(std::string_view raw);
    static std::string_view rawValue(FontWeight weight);

    Size size;
    DiagramColor background;
    std::vector<Element> elements;

    bool operator==(const RenderScene&) const = default;

    // The native JSON form: records keyed by field name, each enumeration case as an
    // object with one key (the case name) holding its payload, unnamed payloads under "_0".
    // No value when a number is not finite (JSON has no form for it); `error` then names
    // the member.
    std::optional<base::json::Value> toJson(std::string* error = nullptr) const;
    // No scene on the first error, described in `error`. Only the kinds are checked:
    // negative sizes, empty lists and out-of-range colours read as they are.
    static std::optional<RenderScene> fromJson(const base::json::Value& value,
                                               std::string* error = nullptr);
};

}  // namespace coralith
