#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "coralith/scene/scene_wire.h"

namespace coralith {
namespace {

using base::json::Value;

Value parsed(const std::string& text) {
    return *base::json::parse(text);
}

// The scene of a rounded rectangle with its label, as a flowchart node is drawn.
RenderScene startNode() {
    RenderScene scene;
    scene.size = {160.1, 60};
    scene.background = DiagramColor(1, 1, 1, 1);
    scene.elements.push_back(RenderScene::Shape{
        RenderScene::RoundedRect{{10, 10, 140.3, 40}, 6}, *DiagramColor::fromHexString("E6F2FF"),
        RenderScene::Stroke{*DiagramColor::fromHexString("336699"), 1.5, false}});
    scene.elements.push_back(RenderScene::Text{"Start",
                                               {80.15, 30},
                                               13,
                                               RenderScene::FontWeight::semibold,
                                               *DiagramColor::fromHexString("1A1A1A"),
                                               std::nullopt,
                                               0});
    return scene;
}

TEST(SceneWireTest, QuantisesToTheNearest256thHalvesAwayFromZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {{160.1, 160.1015625},
                                               {std::numbers::pi / 2, 1.5703125},
                                               {0.001953125, 0.00390625},
                                               {-0.001953125, -0.00390625},
                                               {0.009765625, 0.01171875},
                                               {0x1p60 + 512, 0x1p60 + 512},
                                               {-0x1p50 - 0.25, -0x1p50 - 0.25},
                                               {inf, inf}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(SceneWire::q(value), expected) << value;
    }
    EXPECT_TRUE(std::signbit(SceneWire::q(-0.001)));
    EXPECT_EQ(SceneWire::q(-0.001), 0);
    EXPECT_TRUE(std::isnan(SceneWire::q(std::nan(""))));
}

TEST(SceneWireTest, WritesTheWorkedExampleAndReadsItBack) {
    const SceneWire wire = SceneWire::from(startNode());
    const auto json = wire.toJson();
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, parsed(R"({
      "version": 1, "size": {"w": 160.1015625, "h": 60}, "background": "#FFFFFFFF",
      "elements": [
        {"type": "shape",
         "path": {"type": "roundedRect", "rect": {"x": 10, "y": 10, "w": 140.30078125, "h": 40},
                  "radius": 6},
         "fill": "#E6F2FFFF",
         "stroke": {"color": "#336699FF", "width": 1.5, "dashed": false}},
        {"type": "text", "string": "Start", "center": {"x": 80.1484375, "y": 30},
         "fontSize": 13, "weight": "semibold", "color": "#1A1A1AFF", "rotation": 0}]})"));
    const auto back = SceneWire::fromJson(*json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, wire);
    const auto scene = back->scene();
    ASSERT_TRUE(std::holds_alternative<RenderScene>(scene));
    EXPECT_EQ(SceneWire::from(std::get<RenderScene>(scene)), wire);
}

TEST(SceneWireTest, EveryCaseRoundTripsWithStrayMembersIgnored) {
    RenderScene scene;
    scene.size = {10, 10};
    const RenderScene::Stroke pen{DiagramColor(0, 0, 0, 1), 1, true};
    scene.elements = {
        RenderScene::Shape{RenderScene::Ellipse{{1, 2, -3, 4}}, std::nullopt, std::nullopt},
        RenderScene::Shape{RenderScene::Polygon{{{1, 1}, {2, 3}}}, std::nullopt, pen},
        RenderScene::Shape{
            RenderScene::Path{{RenderScene::Move{{0, 0}}, RenderScene::Line{{1, 1}},
                               RenderScene::Quad{{2, 2}, {3, 0}}, RenderScene::Close{}}},
            DiagramColor(0, 0, 1, 1), std::nullopt},
        RenderScene::Polyline{{{0, 0}, {5, 5}}, pen, true, false},
        RenderScene::Text{"x",
                          {1, 1},
                          9,
                          RenderScene::FontWeight::medium,
                          DiagramColor(0, 0, 0, 1),
                          DiagramColor(1, 1, 1, 0.5),
                          std::numbers::pi / 2},
    };
    const SceneWire wire = SceneWire::from(scene);
    Value json = *wire.toJson();
    EXPECT_EQ(json["elements"][0].size(), 2u);  // "type" and "path" only
    EXPECT_EQ(json["elements"][4]["rotation"], 1.5703125);
    json["elements"][2]["path"]["verbs"][3]["point"] = Value{{"x", 1}, {"y", 1}};
    json["elements"][0]["path"]["radius"] = 3;
    json["elements"][0]["fill"] = nullptr;
    json["version"] = 7;
    auto back = SceneWire::fromJson(json);
    ASSERT_TRUE(back);
    back->version = 1;
    EXPECT_EQ(*back, wire);
    EXPECT_TRUE(std::holds_alternative<RenderScene>(back->scene()));

    RenderScene empty;
    const Value emptyJson = *SceneWire::from(empty).toJson();
    EXPECT_EQ(emptyJson["elements"], Value::array());
    EXPECT_TRUE(std::get<RenderScene>(SceneWire::fromJson(emptyJson)->scene()).elements.empty());
}

TEST(SceneWireTest, ReadingFailsOnUnknownTypesAndMissingMembers) {
    const Value good = *SceneWire::from(startNode()).toJson();
    struct Case {
        const char* pointer;
        Value replacement;
        const char* error;  // empty: any
    };
    const Case cases[] = {
        {"/elements/0/type", "Shape", "unknown Element type \"Shape\""},
        {"/elements/0/path/type", "circle", "unknown ShapePath type \"circle\""},
        {"/elements/0/path", Value{{"type", "path"}, {"verbs", {Value{{"type", "arc"}}}}},
         "unknown PathVerb type \"arc\""},
        {"/version", 1.5, ""},
        {"/version", 18446744073709551615ULL, ""},
        {"/elements/1/rotation", nullptr, ""},
        {"/size/w", "60", ""},
    };
    for (const auto& c : cases) {
        Value json = good;
        json[Value::json_pointer(c.pointer)] = c.replacement;
        std::string error;
        EXPECT_FALSE(SceneWire::fromJson(json, &error)) << c.pointer;
        if (*c.error != '\0') {
            EXPECT_EQ(error, c.error);
        }
    }
    Value polyline = *SceneWire::from(startNode()).toJson();
    polyline["elements"] = {Value{{"type", "polyline"},
                                  {"points", Value::array()},
                                  {"stroke", good["elements"][0]["stroke"]},
                                  {"endArrow", true}}};
    EXPECT_FALSE(SceneWire::fromJson(polyline));
}

TEST(SceneWireTest, SceneValidatesColoursAndWeightsInOrder) {
    using Kind = SceneWire::DecodeError::Kind;
    auto refusal = [](const SceneWire& wire) {
        const auto result = wire.scene();
        return std::holds_alternative<SceneWire::DecodeError>(result)
                   ? std::get<SceneWire::DecodeError>(result)
                   : SceneWire::DecodeError{Kind::badColor, "(no error)"};
    };
    const SceneWire good = SceneWire::from(startNode());

    SceneWire wire = good;
    wire.background = "#12345";
    ASSERT_TRUE(SceneWire::fromJson(*wire.toJson()));
    std::get<SceneWire::Shape>(wire.elements[0]).fill = "nope";
    EXPECT_EQ(refusal(wire), (SceneWire::DecodeError{Kind::badColor, "#12345"}));

    wire = good;
    auto& text = std::get<SceneWire::Text>(wire.elements[1]);
    text.weight = "Medium";
    text.color = "#XYZ";
    EXPECT_EQ(refusal(wire), (SceneWire::DecodeError{Kind::badWeight, "Medium"}));
    text.weight = "medium";
    EXPECT_EQ(refusal(wire), (SceneWire::DecodeError{Kind::badColor, "#XYZ"}));

    wire = good;
    wire.background = "336699";
    const auto scene = std::get<RenderScene>(wire.scene());
    EXPECT_EQ(scene.background, DiagramColor(0x336699u, 1));
}

TEST(SceneWireTest, EncodingRefusesNumbersJsonCannotHold) {
    RenderScene scene = startNode();
    std::get<RenderScene::Text>(scene.elements[1]).center.x = std::nan("");
    std::string error;
    EXPECT_FALSE(SceneWire::from(scene).toJson(&error));
    EXPECT_NE(error.find("center"), std::string::npos) << error;
}

}  // namespace
}  // namespace coralith
