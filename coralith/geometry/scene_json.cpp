// The JSON form of DiagramScene, read and written member by member through the scene
// coding helpers: the first problem throws, and the entry turns it into the error text.
#include <cmath>
#include <limits>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/scene/json_coding.h"

namespace coralith {

namespace {

using base::json::Value;
using namespace json_coding;

Value pairJson(double a, double b, const char* member) {
    return Value::array({finite(a, member), finite(b, member)});
}

Value rectJson(const Rect& r, const char* member) {
    return Value::array({pairJson(r.x, r.y, member), pairJson(r.width, r.height, member)});
}

Value routeJson(const Route& route) {
    Value list = Value::array();
    for (const Point& p : route)
        list.push_back(pairJson(p.x, p.y, "polyline"));
    return list;
}

Point readPair(const Value& value, const char* what) {
    const Value& pair = readArray(value, what, 2);
    return {readNumber(pair[0], what), readNumber(pair[1], what)};
}

Rect readRect(const Value& value, const char* what) {
    const Value& pair = readArray(value, what, 2);
    const Point origin = readPair(pair[0], what);
    const Point size = readPair(pair[1], what);
    return {origin.x, origin.y, size.x, size.y};
}

std::optional<std::string> readOptionalString(const Value& object, const char* key) {
    const Value* member = optional(object, key);
    return member ? std::optional<std::string>(readString(*member, key)) : std::nullopt;
}

// A whole JSON number that fits 64 bits (2 and 2.0 alike); a fraction fails.
std::int64_t readInteger(const Value& value, const char* what) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            fail(std::string("Expected an integer for \"") + what + "\".");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    const double number = readNumber(value, what);
    if (!(number == std::trunc(number)) || !(std::abs(number) < 9.2e18))
        fail(std::string("Expected an integer for \"") + what + "\".");
    return static_cast<std::int64_t>(number);
}

void putOptional(Value& object, const char* key, const std::optional<std::string>& text) {
    if (text)
        object[key] = *text;
}

}  // namespace

std::optional<base::json::Value> DiagramScene::toJson(std::string* error) const {
    try {
        Value nodeList = Value::array();
        for (const auto& node : nodes) {
            nodeList.push_back(Value{{"id", node.id},
                                     {"frame", rectJson(node.frame, "frame")},
                                     {"isContainer", node.isContainer}});
        }
        Value edgeList = Value::array();
        for (const auto& edge : edges) {
            Value item{{"polyline", routeJson(edge.polyline)}};
            putOptional(item, "label", edge.label);
            edgeList.push_back(std::move(item));
        }
        Value labelList = Value::array();
        for (const auto& label : labels) {
            Value item{{"text", label.text},
                       {"frame", rectJson(label.frame, "frame")},
                       {"backed", label.backed}};
            if (label.anchorEdge)
                item["anchorEdge"] = *label.anchorEdge;
            labelList.push_back(std::move(item));
        }
        Value scene{{"name", name},
                    {"size", pairJson(size.width, size.height, "size")},
                    {"nodes", std::move(nodeList)},
                    {"edges", std::move(edgeList)},
                    {"labels", std::move(labelList)}};
        putOptional(scene, "title", title);
        putOptional(scene, "accessibilityTitle", accessibilityTitle);
        putOptional(scene, "accessibilityDescription", accessibilityDescription);
        return scene;
    } catch (const CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

std::optional<DiagramScene> DiagramScene::fromJson(const base::json::Value& value,
                                                   std::string* error) {
    try {
        DiagramScene scene;
        scene.name = readString(required(value, "name"), "name");
        const Point size = readPair(required(value, "size"), "size");
        scene.size = {size.x, size.y};
        for (const Value& item : readArray(required(value, "nodes"), "nodes")) {
            scene.nodes.push_back({readString(required(item, "id"), "id"),
                                   readRect(required(item, "frame"), "frame"),
                                   readBool(required(item, "isContainer"), "isContainer")});
        }
        for (const Value& item : readArray(required(value, "edges"), "edges")) {
            Edge edge;
            for (const Value& point : readArray(required(item, "polyline"), "polyline"))
                edge.polyline.push_back(readPair(point, "polyline"));
            edge.label = readOptionalString(item, "label");
            scene.edges.push_back(std::move(edge));
        }
        for (const Value& item : readArray(required(value, "labels"), "labels")) {
            Label label{readString(required(item, "text"), "text"),
                        readRect(required(item, "frame"), "frame"), std::nullopt,
                        readBool(required(item, "backed"), "backed")};
            if (const Value* anchor = optional(item, "anchorEdge"))
                label.anchorEdge = readInteger(*anchor, "anchorEdge");
            scene.labels.push_back(std::move(label));
        }
        scene.title = readOptionalString(value, "title");
        scene.accessibilityTitle = readOptionalString(value, "accessibilityTitle");
        scene.accessibilityDescription = readOptionalString(value, "accessibilityDescription");
        return scene;
    } catch (const CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

}  // namespace coralith
