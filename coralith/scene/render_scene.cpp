#include "coralith/scene/render_scene.h"

#include <cmath>
#include <utility>

#include "coralith/scene/json_coding.h"

namespace coralith {
namespace {

using base::json::Value;

using namespace json_coding;

// Encoding ------------------------------------------------------------------------------

Value pointJson(Point p, const char* member) {
    return Value::array({finite(p.x, member), finite(p.y, member)});
}

Value rectJson(const Rect& r, const char* member) {
    return Value::array({pointJson({r.x, r.y}, member), pointJson({r.width, r.height}, member)});
}

Value pointsJson(const std::vector<Point>& points, const char* member) {
    Value out = Value::array();
    for (const Point& p : points) {
        out.push_back(pointJson(p, member));
    }
    return out;
}

Value colorJson(const DiagramColor& c, const char* member) {
    for (const double channel : {c.red, c.green, c.blue, c.alpha}) {
        finite(channel, member);
    }
    return c.toJson();
}

Value strokeJson(const RenderScene::Stroke& s) {
    return Value{{"color", colorJson(s.color, "color")},
                 {"width", finite(s.width, "width")},
                 {"dashed", s.dashed}};
}

Value unnamed(Value payload) {
    return Value{{"_0", std::move(payload)}};
}

Value verbJson(const RenderScene::PathVerb& verb) {
    return std::visit(
        [](const auto& v) -> Value {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, RenderScene::Move>) {
                return Value{{"move", unnamed(pointJson(v.point, "move"))}};
            } else if constexpr (std::is_same_v<V, RenderScene::Line>) {
                return Value{{"line", unnamed(pointJson(v.point, "line"))}};
            } else if constexpr (std::is_same_v<V, RenderScene::Quad>) {
                return Value{{"quad", Value{{"to", pointJson(v.to, "to")},
                                            {"control", pointJson(v.control, "control")}}}};
            } else {
                return Value{{"close", Value::object()}};
            }
        },
        verb);
}

Value pathJson(const RenderScene::ShapePath& path) {
    return std::visit(
        [](const auto& p) -> Value {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, RenderScene::RoundedRect>) {
                return Value{{"roundedRect", Value{{"_0", rectJson(p.rect, "roundedRect")},
                                                   {"radius", finite(p.radius, "radius")}}}};
            } else if constexpr (std::is_same_v<P, RenderScene::Ellipse>) {
                return Value{{"ellipse", unnamed(rectJson(p.rect, "ellipse"))}};
            } else if constexpr (std::is_same_v<P, RenderScene::Polygon>) {
                return Value{{"polygon", unnamed(pointsJson(p.points, "polygon"))}};
            } else {
                Value verbs = Value::array();
                for (const auto& verb : p.verbs) {
                    verbs.push_back(verbJson(verb));
                }
                return Value{{"path", unnamed(std::move(verbs))}};
            }
        },
        path);
}

Value elementJson(const RenderScene::Element& element) {
    return std::visit(
        [](const auto& e) -> Value {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, RenderScene::Shape>) {
                Value shape{{"path", pathJson(e.path)}};
                if (e.fill) {
                    shape["fill"] = colorJson(*e.fill, "fill");
                }
                if (e.stroke) {
                    shape["stroke"] = strokeJson(*e.stroke);
                }
                return Value{{"shape", unnamed(std::move(shape))}};
            } else if constexpr (std::is_same_v<E, RenderScene::Polyline>) {
                return Value{{"polyline", unnamed(Value{{"points", pointsJson(e.points, "points")},
                                                        {"stroke", strokeJson(e.stroke)},
                                                        {"startArrow", e.startArrow},
                                                        {"endArrow", e.endArrow}})}};
            } else {
                Value text{{"string", e.string},
                           {"center", pointJson(e.center, "center")},
                           {"fontSize", finite(e.fontSize, "fontSize")},
                           {"weight", std::string(RenderScene::rawValue(e.weight))},
                           {"color", colorJson(e.color, "color")},
                           {"rotation", finite(e.rotation, "rotation")}};
                if (e.backing) {
                    text["backing"] = colorJson(*e.backing, "backing");
                }
                return Value{{"text", unnamed(std::move(text))}};
            }
        },
        element);
}

// Decoding ------------------------------------------------------------------------------

Point readPoint(const Value& value, const char* what) {
    const Value& pair = readArray(value, what, 2);
    return {readNumber(pair[0], what), readNumber(pair[1], what)};
}

Rect readRect(const Value& value, const char* what) {
    const Value& pair = readArray(value, what, 2);
    const Point origin = readPoint(pair[0], what);
    const Point extent = readPoint(pair[1], what);
    return {origin.x, origin.y, extent.x, extent.y};
}

std::vector<Point> readPoints(const Value& value, const char* what) {
    std::vector<Point> points;
    for (const Value& item : readArray(value, what)) {
        points.push_back(readPoint(item, what));
    }
    return points;
}

DiagramColor readColor(const Value& value) {
    DiagramColor color;
    color.red = readNumber(required(value, "red"), "red");
    color.green = readNumber(required(value, "green"), "green");
    color.blue = readNumber(required(value, "blue"), "blue");
    color.alpha = readNumber(required(value, "alpha"), "alpha");
    return color;
}

RenderScene::Stroke readStroke(const Value& value) {
    return {readColor(required(value, "color")), readNumber(required(value, "width"), "width"),
            readBool(required(value, "dashed"), "dashed")};
}

// The one case key of an enumeration object and its payload; keys naming no case are
// ignored.
template <std::size_t N>
std::pair<std::size_t, const Value*> readCase(const Value& value, const char* const (&cases)[N]) {
    if (!value.is_object()) {
        fail("Expected an object for an enumeration case.");
    }
    std::size_t found = N;
    const Value* payload = nullptr;
    for (std::size_t i = 0; i < N; ++i) {
        if (const Value* member = base::json::member(value, cases[i])) {
            if (found != N) {
                fail("Invalid number of keys found, expected one.");
            }
            found = i;
            payload = member;
        }
    }
    if (found == N) {
        fail("Invalid number of keys found, expected one.");
    }
    if (!payload->is_object()) {
        fail(std::string("Expected an object for \"") + cases[found] + "\".");
    }
    return {found, payload};
}

RenderScene::PathVerb readVerb(const Value& value) {
    static constexpr const char* kCases[] = {"move", "line", "quad", "close"};
    const auto [index, payload] = readCase(value, kCases);
    switch (index) {
        case 0:
            return RenderScene::Move{readPoint(required(*payload, "_0"), "move")};
        case 1:
            return RenderScene::Line{readPoint(required(*payload, "_0"), "line")};
        case 2:
            return RenderScene::Quad{readPoint(required(*payload, "to"), "to"),
                                     readPoint(required(*payload, "control"), "control")};
        default:
            return RenderScene::Close{};
    }
}

RenderScene::ShapePath readPath(const Value& value) {
    static constexpr const char* kCases[] = {"roundedRect", "ellipse", "polygon", "path"};
    const auto [index, payload] = readCase(value, kCases);
    switch (index) {
        case 0:
            return RenderScene::RoundedRect{readRect(required(*payload, "_0"), "roundedRect"),
                                            readNumber(required(*payload, "radius"), "radius")};
        case 1:
            return RenderScene::Ellipse{readRect(required(*payload, "_0"), "ellipse")};
        case 2:
            return RenderScene::Polygon{readPoints(required(*payload, "_0"), "polygon")};
        default: {
            RenderScene::Path path;
            for (const Value& verb : readArray(required(*payload, "_0"), "path")) {
                path.verbs.push_back(readVerb(verb));
            }
            return path;
        }
    }
}

RenderScene::Element readElement(const Value& value) {
    static constexpr const char* kCases[] = {"shape", "polyline", "text"};
    const auto [index, payload] = readCase(value, kCases);
    const Value& body = required(*payload, "_0");
    switch (index) {
        case 0: {
            RenderScene::Shape shape{readPath(required(body, "path")), std::nullopt, std::nullopt};
            if (const Value* fill = optional(body, "fill")) {
                shape.fill = readColor(*fill);
            }
            if (const Value* stroke = optional(body, "stroke")) {
                shape.stroke = readStroke(*stroke);
            }
            return shape;
        }
        case 1:
            return RenderScene::Polyline{readPoints(required(body, "points"), "points"),
                                         readStroke(required(body, "stroke")),
                                         readBool(required(body, "startArrow"), "startArrow"),
                                         readBool(required(body, "endArrow"), "endArrow")};
        default: {
            RenderScene::Text text;
            text.string = readString(required(body, "string"), "string");
            text.center = readPoint(required(body, "center"), "center");
            text.fontSize = readNumber(required(body, "fontSize"), "fontSize");
            const Value& weight = required(body, "weight");
            const auto parsed = weight.is_string()
                                    ? RenderScene::fontWeightFromRaw(weight.get<std::string>())
                                    : std::nullopt;
            if (!parsed) {
                fail("Cannot initialize FontWeight from the value of \"weight\".");
            }
            text.weight = *parsed;
            text.color = readColor(required(body, "color"));
            if (const Value* backing = optional(body, "backing")) {
                text.backing = readColor(*backing);
            }
            if (const Value* rotation = optional(body, "rotation")) {
                text.rotation = readNumber(*rotation, "rotation");
            }
            return text;
        }
    }
}

}  // namespace

std::optional<RenderScene::FontWeight> RenderScene::fontWeightFromRaw(std::string_view raw) {
    if (raw == "regular")
        return FontWeight::regular;
    if (raw == "medium")
        return FontWeight::medium;
    if (raw == "semibold")
        return FontWeight::semibold;
    return std::nullopt;
}

std::string_view RenderScene::rawValue(FontWeight weight) {
    switch (weight) {
        case FontWeight::medium:
            return "medium";
        case FontWeight::semibold:
            return "semibold";
        case FontWeight::regular:
            break;
    }
    return "regular";
}

std::optional<base::json::Value> RenderScene::toJson(std::string* error) const {
    try {
        Value list = Value::array();
        for (const Element& element : elements) {
            list.push_back(elementJson(element));
        }
        return Value{{"size", pointJson({size.width, size.height}, "size")},
                     {"background", colorJson(background, "background")},
                     {"elements", std::move(list)}};
    } catch (const CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

std::optional<RenderScene> RenderScene::fromJson(const base::json::Value& value,
                                                 std::string* error) {
    try {
        RenderScene scene;
        const Point size = readPoint(required(value, "size"), "size");
        scene.size = {size.x, size.y};
        scene.background = readColor(required(value, "background"));
        for (const Value& element : readArray(required(value, "elements"), "elements")) {
            scene.elements.push_back(readElement(element));
        }
        return scene;
    } catch (const CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

}  // namespace coralith
