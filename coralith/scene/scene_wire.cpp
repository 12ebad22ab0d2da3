#include "coralith/scene/scene_wire.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "coralith/scene/json_coding.h"

namespace coralith {
namespace {

using base::json::Value;
using json_coding::fail;
using json_coding::finite;
using json_coding::readArray;
using json_coding::readBool;
using json_coding::readNumber;
using json_coding::readString;
using json_coding::required;

using W = SceneWire;

// Building ------------------------------------------------------------------------------

std::string colorText(const DiagramColor& color) {
    return "#" + color.hexString();
}

W::Point wirePoint(::coralith::Point p) {
    return {W::q(p.x), W::q(p.y)};
}

std::vector<W::Point> wirePoints(const std::vector<::coralith::Point>& points) {
    std::vector<W::Point> out;
    out.reserve(points.size());
    for (const auto& p : points)
        out.push_back(wirePoint(p));
    return out;
}

W::Rect wireRect(const ::coralith::Rect& r) {
    return {W::q(r.x), W::q(r.y), W::q(r.width), W::q(r.height)};
}

W::Stroke wireStroke(const RenderScene::Stroke& s) {
    return {colorText(s.color), W::q(s.width), s.dashed};
}

// Turning back --------------------------------------------------------------------------

// Thrown inside `scene()` and caught at its entry.
struct Refusal {
    W::DecodeError error;
};

DiagramColor sceneColor(const std::string& text) {
    const auto color = DiagramColor::fromHexString(text);
    if (!color)
        throw Refusal{{W::DecodeError::Kind::badColor, text}};
    return *color;
}

::coralith::Point scenePoint(W::Point p) {
    return {p.x, p.y};
}

std::vector<::coralith::Point> scenePoints(const std::vector<W::Point>& points) {
    std::vector<::coralith::Point> out;
    out.reserve(points.size());
    for (const auto& p : points)
        out.push_back(scenePoint(p));
    return out;
}

::coralith::Rect sceneRect(const W::Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

RenderScene::Stroke sceneStroke(const W::Stroke& s) {
    return {sceneColor(s.color), s.width, s.dashed};
}

RenderScene::ShapePath renderPath(const W::ShapePath& path) {
    return std::visit(
        [](const auto& p) -> RenderScene::ShapePath {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, W::RoundedRect>) {
                return RenderScene::RoundedRect{sceneRect(p.rect), p.radius};
            } else if constexpr (std::is_same_v<P, W::Ellipse>) {
                return RenderScene::Ellipse{sceneRect(p.rect)};
            } else if constexpr (std::is_same_v<P, W::Polygon>) {
                return RenderScene::Polygon{scenePoints(p.points)};
            } else {
                RenderScene::Path out;
                out.verbs.reserve(p.verbs.size());
                for (const auto& verb : p.verbs) {
                    out.verbs.push_back(std::visit(
                        [](const auto& v) -> RenderScene::PathVerb {
                            using V = std::decay_t<decltype(v)>;
                            if constexpr (std::is_same_v<V, W::Move>) {
                                return RenderScene::Move{scenePoint(v.point)};
                            } else if constexpr (std::is_same_v<V, W::Line>) {
                                return RenderScene::Line{scenePoint(v.point)};
                            } else if constexpr (std::is_same_v<V, W::Quad>) {
                                return RenderScene::Quad{scenePoint(v.to), scenePoint(v.control)};
                            } else {
                                return RenderScene::Close{};
                            }
                        },
                        verb));
                }
                return out;
            }
        },
        path);
}

RenderScene::Element renderElement(const W::Element& element) {
    return std::visit(
        [](const auto& e) -> RenderScene::Element {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, W::Shape>) {
                RenderScene::Shape shape{renderPath(e.path), std::nullopt, std::nullopt};
                if (e.fill)
                    shape.fill = sceneColor(*e.fill);
                if (e.stroke)
                    shape.stroke = sceneStroke(*e.stroke);
                return shape;
            } else if constexpr (std::is_same_v<E, W::Polyline>) {
                return RenderScene::Polyline{scenePoints(e.points), sceneStroke(e.stroke),
                                             e.startArrow, e.endArrow};
            } else {
                const auto weight = RenderScene::fontWeightFromRaw(e.weight);
                if (!weight)
                    throw Refusal{{W::DecodeError::Kind::badWeight, e.weight}};
                RenderScene::Text text{
                    e.string,     scenePoint(e.center), e.fontSize, *weight, sceneColor(e.color),
                    std::nullopt, e.rotation,           {}};
                if (e.backing)
                    text.backing = sceneColor(*e.backing);
                return text;
            }
        },
        element);
}

// JSON ----------------------------------------------------------------------------------

Value pointJson(W::Point p, const char* member) {
    Value out = Value::object();
    out["x"] = finite(p.x, member);
    out["y"] = finite(p.y, member);
    return out;
}

Value pointsJson(const std::vector<W::Point>& points, const char* member) {
    Value out = Value::array();
    for (const auto& p : points)
        out.push_back(pointJson(p, member));
    return out;
}

Value rectJson(const W::Rect& r) {
    return Value{{"x", finite(r.x, "rect")},
                 {"y", finite(r.y, "rect")},
                 {"w", finite(r.w, "rect")},
                 {"h", finite(r.h, "rect")}};
}

Value strokeJson(const W::Stroke& s) {
    return Value{{"color", s.color}, {"width", finite(s.width, "width")}, {"dashed", s.dashed}};
}

Value textJson(const W::Text& t) {
    Value out{{"string", t.string},
              {"center", pointJson(t.center, "center")},
              {"fontSize", finite(t.fontSize, "fontSize")},
              {"weight", t.weight},
              {"color", t.color},
              {"rotation", finite(t.rotation, "rotation")}};
    if (t.backing)
        out["backing"] = *t.backing;
    return out;
}

Value verbJson(const W::PathVerb& verb) {
    return std::visit(
        [](const auto& v) -> Value {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, W::Move>) {
                return Value{{"type", "move"}, {"point", pointJson(v.point, "point")}};
            } else if constexpr (std::is_same_v<V, W::Line>) {
                return Value{{"type", "line"}, {"point", pointJson(v.point, "point")}};
            } else if constexpr (std::is_same_v<V, W::Quad>) {
                return Value{{"type", "quad"},
                             {"to", pointJson(v.to, "to")},
                             {"control", pointJson(v.control, "control")}};
            } else {
                return Value{{"type", "close"}};
            }
        },
        verb);
}

Value pathJson(const W::ShapePath& path) {
    return std::visit(
        [](const auto& p) -> Value {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, W::RoundedRect>) {
                return Value{{"type", "roundedRect"},
                             {"rect", rectJson(p.rect)},
                             {"radius", finite(p.radius, "radius")}};
            } else if constexpr (std::is_same_v<P, W::Ellipse>) {
                return Value{{"type", "ellipse"}, {"rect", rectJson(p.rect)}};
            } else if constexpr (std::is_same_v<P, W::Polygon>) {
                return Value{{"type", "polygon"}, {"points", pointsJson(p.points, "points")}};
            } else {
                Value verbs = Value::array();
                for (const auto& verb : p.verbs)
                    verbs.push_back(verbJson(verb));
                return Value{{"type", "path"}, {"verbs", std::move(verbs)}};
            }
        },
        path);
}

Value elementJson(const W::Element& element) {
    return std::visit(
        [](const auto& e) -> Value {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, W::Shape>) {
                Value out{{"type", "shape"}, {"path", pathJson(e.path)}};
                if (e.fill)
                    out["fill"] = *e.fill;
                if (e.stroke)
                    out["stroke"] = strokeJson(*e.stroke);
                return out;
            } else if constexpr (std::is_same_v<E, W::Polyline>) {
                return Value{{"type", "polyline"},
                             {"points", pointsJson(e.points, "points")},
                             {"stroke", strokeJson(e.stroke)},
                             {"startArrow", e.startArrow},
                             {"endArrow", e.endArrow}};
            } else {
                Value out = textJson(e);
                out["type"] = "text";
                return out;
            }
        },
        element);
}

W::Point readPoint(const Value& value) {
    return {readNumber(required(value, "x"), "x"), readNumber(required(value, "y"), "y")};
}

std::vector<W::Point> readPoints(const Value& value, const char* what) {
    const Value& list = readArray(value, what);
    std::vector<W::Point> points;
    points.reserve(list.size());
    for (const Value& item : list)
        points.push_back(readPoint(item));
    return points;
}

W::Rect readRect(const Value& value) {
    return {readNumber(required(value, "x"), "x"), readNumber(required(value, "y"), "y"),
            readNumber(required(value, "w"), "w"), readNumber(required(value, "h"), "h")};
}

W::Stroke readStroke(const Value& value) {
    return {readString(required(value, "color"), "color"),
            readNumber(required(value, "width"), "width"),
            readBool(required(value, "dashed"), "dashed")};
}

std::optional<std::string> readOptionalString(const Value& object, const char* key) {
    const Value* member = json_coding::optional(object, key);
    if (member == nullptr)
        return std::nullopt;
    return readString(*member, key);
}

W::Text readText(const Value& value) {
    W::Text text;
    text.string = readString(required(value, "string"), "string");
    text.center = readPoint(required(value, "center"));
    text.fontSize = readNumber(required(value, "fontSize"), "fontSize");
    text.weight = readString(required(value, "weight"), "weight");
    text.color = readString(required(value, "color"), "color");
    text.backing = readOptionalString(value, "backing");
    text.rotation = readNumber(required(value, "rotation"), "rotation");
    return text;
}

[[noreturn]] void unknownType(const char* kind, const std::string& type) {
    fail(std::string("unknown ") + kind + " type \"" + type + "\"");
}

W::PathVerb readVerb(const Value& value) {
    const std::string type = readString(required(value, "type"), "type");
    if (type == "move")
        return W::Move{readPoint(required(value, "point"))};
    if (type == "line")
        return W::Line{readPoint(required(value, "point"))};
    if (type == "quad") {
        return W::Quad{readPoint(required(value, "to")), readPoint(required(value, "control"))};
    }
    if (type == "close")
        return W::Close{};
    unknownType("PathVerb", type);
}

W::ShapePath readPath(const Value& value) {
    const std::string type = readString(required(value, "type"), "type");
    if (type == "roundedRect") {
        return W::RoundedRect{readRect(required(value, "rect")),
                              readNumber(required(value, "radius"), "radius")};
    }
    if (type == "ellipse")
        return W::Ellipse{readRect(required(value, "rect"))};
    if (type == "polygon")
        return W::Polygon{readPoints(required(value, "points"), "points")};
    if (type == "path") {
        const Value& list = readArray(required(value, "verbs"), "verbs");
        W::Path path;
        path.verbs.reserve(list.size());
        for (const Value& verb : list)
            path.verbs.push_back(readVerb(verb));
        return path;
    }
    unknownType("ShapePath", type);
}

W::Element readElement(const Value& value) {
    const std::string type = readString(required(value, "type"), "type");
    if (type == "shape") {
        W::Shape shape{readPath(required(value, "path")), readOptionalString(value, "fill"),
                       std::nullopt};
        if (const Value* stroke = json_coding::optional(value, "stroke")) {
            shape.stroke = readStroke(*stroke);
        }
        return shape;
    }
    if (type == "polyline") {
        return W::Polyline{readPoints(required(value, "points"), "points"),
                           readStroke(required(value, "stroke")),
                           readBool(required(value, "startArrow"), "startArrow"),
                           readBool(required(value, "endArrow"), "endArrow")};
    }
    if (type == "text")
        return readText(value);
    unknownType("Element", type);
}

std::int64_t readVersion(const Value& value) {
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        fail("Expected a 64-bit integer for \"version\".");
    }
    return value.get<std::int64_t>();
}

}  // namespace

double SceneWire::q(double v) {
    // Past 2^44 every double is a multiple of 1/256, and v × 256 could overflow.
    if (!(std::abs(v) < 0x1p44)) {
        return v;
    }
    return std::round(v * 256) / 256;  // std::round keeps the sign of a zero
}

SceneWire::ShapePath SceneWire::shapePath(const RenderScene::ShapePath& path) {
    return std::visit(
        [](const auto& p) -> ShapePath {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, RenderScene::RoundedRect>) {
                return RoundedRect{wireRect(p.rect), q(p.radius)};
            } else if constexpr (std::is_same_v<P, RenderScene::Ellipse>) {
                return Ellipse{wireRect(p.rect)};
            } else if constexpr (std::is_same_v<P, RenderScene::Polygon>) {
                return Polygon{wirePoints(p.points)};
            } else {
                Path out;
                out.verbs.reserve(p.verbs.size());
                for (const auto& verb : p.verbs) {
                    out.verbs.push_back(std::visit(
                        [](const auto& v) -> PathVerb {
                            using V = std::decay_t<decltype(v)>;
                            if constexpr (std::is_same_v<V, RenderScene::Move>) {
                                return Move{wirePoint(v.point)};
                            } else if constexpr (std::is_same_v<V, RenderScene::Line>) {
                                return Line{wirePoint(v.point)};
                            } else if constexpr (std::is_same_v<V, RenderScene::Quad>) {
                                return Quad{wirePoint(v.to), wirePoint(v.control)};
                            } else {
                                return Close{};
                            }
                        },
                        verb));
                }
                return out;
            }
        },
        path);
}

SceneWire::Element SceneWire::element(const RenderScene::Element& element) {
    return std::visit(
        [](const auto& e) -> Element {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, RenderScene::Shape>) {
                Shape shape{shapePath(e.path), std::nullopt, std::nullopt};
                if (e.fill)
                    shape.fill = colorText(*e.fill);
                if (e.stroke)
                    shape.stroke = wireStroke(*e.stroke);
                return shape;
            } else if constexpr (std::is_same_v<E, RenderScene::Polyline>) {
                return Polyline{wirePoints(e.points), wireStroke(e.stroke), e.startArrow,
                                e.endArrow};
            } else {
                Text text{e.string,           wirePoint(e.center),
                          q(e.fontSize),      std::string(RenderScene::rawValue(e.weight)),
                          colorText(e.color), std::nullopt,
                          q(e.rotation)};
                if (e.backing)
                    text.backing = colorText(*e.backing);
                return text;
            }
        },
        element);
}

SceneWire SceneWire::from(const RenderScene& scene) {
    SceneWire wire;
    wire.size = {q(scene.size.width), q(scene.size.height)};
    wire.background = colorText(scene.background);
    wire.elements.reserve(scene.elements.size());
    for (const auto& e : scene.elements)
        wire.elements.push_back(element(e));
    return wire;
}

std::variant<RenderScene, SceneWire::DecodeError> SceneWire::scene() const {
    try {
        RenderScene out;
        out.background = sceneColor(background);
        out.size = {size.w, size.h};
        out.elements.reserve(elements.size());
        for (const auto& e : elements)
            out.elements.push_back(renderElement(e));
        return out;
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
}

std::optional<base::json::Value> SceneWire::toJson(std::string* error) const {
    try {
        Value list = Value::array();
        for (const auto& e : elements)
            list.push_back(elementJson(e));
        return Value{{"version", version},
                     {"size", Value{{"w", finite(size.w, "size")}, {"h", finite(size.h, "size")}}},
                     {"background", background},
                     {"elements", std::move(list)}};
    } catch (const json_coding::CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

std::optional<SceneWire> SceneWire::fromJson(const base::json::Value& value, std::string* error) {
    try {
        SceneWire wire;
        wire.version = readVersion(required(value, "version"));
        const Value& size = required(value, "size");
        wire.size = {readNumber(required(size, "w"), "w"), readNumber(required(size, "h"), "h")};
        wire.background = readString(required(value, "background"), "background");
        const Value& list = readArray(required(value, "elements"), "elements");
        wire.elements.reserve(list.size());
        for (const Value& e : list)
            wire.elements.push_back(readElement(e));
        return wire;
    } catch (const json_coding::CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

}  // namespace coralith
