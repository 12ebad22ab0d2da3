// The exchange form of a display list: plain records in which every colour is a hex text
// ("#RRGGBBAA"), every font weight a word and, in a form built from a scene, every number a
// multiple of 1/256. Reading JSON takes any colour or weight text; `scene()` validates them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json.h"
#include "coralith/scene/render_scene.h"

namespace coralith {

// The parts of a SceneWire, defined before it so that its lists can hold them.
namespace wire {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    double w = 0;
    double h = 0;
    bool operator==(const Size&) const = default;
};
// The extent keeps its sign as the scene rectangle had it.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    bool operator==(const Rect&) const = default;
};
struct Stroke {
    std::string color;
    double width = 0;
    bool dashed = false;
    bool operator==(const Stroke&) const = default;
};
struct Text {
    std::string string;
    Point center;
    double fontSize = 0;
    std::string weight;
    std::string color;
    std::optional<std::string> backing;
    double rotation = 0;  // radians
    bool operator==(const Text&) const = default;
};

struct Move {
    Point point;
    bool operator==(const Move&) const = default;
};
struct Line {
    Point point;
    bool operator==(const Line&) const = default;
};
struct Quad {
    Point to;
    Point control;
    bool operator==(const Quad&) const = default;
};
struct Close {
    bool operator==(const Close&) const = default;
};
using PathVerb = std::variant<Move, Line, Quad, Close>;

struct RoundedRect {
    Rect rect;
    double radius = 0;
    bool operator==(const RoundedRect&) const = default;
};
struct Ellipse {
    Rect rect;
    bool operator==(const Ellipse&) const = default;
};
struct Polygon {
    std::vector<Point> points;
    bool operator==(const Polygon&) const = default;
};
struct Path {
    std::vector<PathVerb> verbs;
    bool operator==(const Path&) const = default;
};
using ShapePath = std::variant<RoundedRect, Ellipse, Polygon, Path>;

struct Shape {
    ShapePath path;
    std::optional<std::string> fill;
    std::optional<Stroke> stroke;
    bool operator==(const Shape&) const = default;
};
struct Polyline {
    std::vector<Point> points;
    Stroke stroke;
    bool startArrow = false;
    bool endArrow = false;
    bool operator==(const Polyline&) const = default;
};
using Element = std::variant<Shape, Polyline, Text>;

// Why `scene()` refused the form: the first colour or weight text it could not read,
// exactly as found.
struct DecodeError {
    enum class Kind { badColor, badWeight };
    Kind kind = Kind::badColor;
    std::string text;
    bool operator==(const DecodeError&) const = default;
};

}  // namespace wire

struct SceneWire {
    static constexpr std::int64_t currentVersion = 1;

    using Point = wire::Point;
    using Size = wire::Size;
    using Rect = wire::Rect;
    using Stroke = wire::Stroke;
    using Text = wire::Text;
    using Move = wire::Move;
    using Line = wire::Line;
    using Quad = wire::Quad;
    using Close = wire::Close;
    using RoundedRect = wire::RoundedRect;
    using Ellipse = wire::Ellipse;
    using Polygon = wire::Polygon;
    using Path = wire::Path;
    using Shape = wire::Shape;
    using Polyline = wire::Polyline;
    using DecodeError = wire::DecodeError;
    using PathVerb = wire::PathVerb;
    using ShapePath = wire::ShapePath;
    using Element = wire::Element;

    std::int64_t version = currentVersion;
    Size size;
    std::string background;
    std::vector<Element> elements;

    // The multiple of 1/256 nearest to v, halves away from zero; a zero keeps the sign of
    // v. Values of 2^44 and more in magnitude are multiples already and pass unchanged,
    // as do infinities and not-a-number.
    static double q(double v);

    // The wire form of a scene, every number quantised with q. Never fails.
    static SceneWire from(const RenderScene& scene);
    static Element element(const RenderScene::Element& element);
    static ShapePath shapePath(const RenderScene::ShapePath& path);

    // The display list: background first, then the elements in order; within a text its
    // weight before its colours. Numbers are taken over unchanged.
    std::variant<RenderScene, DecodeError> scene() const;

    // JSON by member name, tagged objects with "type" first. No value when a number is
    // not finite; `error` names the member.
    std::optional<base::json::Value> toJson(std::string* error = nullptr) const;
    // The whole form or nothing: a missing, null or mistyped member, a "version" that is
    // not a 64-bit integer and an unknown "type" fail, described in `error`.
    static std::optional<SceneWire> fromJson(const base::json::Value& value,
                                             std::string* error = nullptr);

    bool operator==(const SceneWire&) const = default;
};

}  // namespace coralith
