#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {
namespace {

using base::json::Value;

Value parsed(const char* text) {
    return *base::json::parse(text);
}

TEST(DiagramColorTest, ClampsOnlyInInitialisersAndNotANumberCountsAsZero) {
    const DiagramColor c(1.2, -0.1, 0.5, 2);
    EXPECT_EQ(c, DiagramColor(1, 0, 0.5, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(DiagramColor(nan, 0, 0, nan), DiagramColor(0, 0, 0, 0));
    EXPECT_EQ(DiagramColor(0, 0, 0, 1).withAlpha(nan).alpha, 0);
    DiagramColor direct;
    direct.red = 2;
    direct.green = -1;
    EXPECT_EQ(direct.withAlpha(1.5), DiagramColor(1, 0, 0, 1));
    const DiagramColor fromHex(0x12345678u, 0.5);
    EXPECT_EQ(fromHex, DiagramColor(0x34 / 255.0, 0x56 / 255.0, 0x78 / 255.0, 0.5));
}

TEST(DiagramColorTest, HexStringOfOutOfRangeChannelsReadsBack) {
    EXPECT_EQ(DiagramColor(0, 126.5 / 255, 0, 0).hexString(), "007F0000");
    DiagramColor odd;
    odd.red = 2;
    odd.green = std::numeric_limits<double>::quiet_NaN();
    odd.blue = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(odd.hexString(), "FF0000FF");
    EXPECT_TRUE(DiagramColor::fromHexString(odd.hexString()));
    for (const char* bad : {"#FFF", "", "#", "##FF8000", " #FF8000", "FF8000 ", "GG8000", "0x12AB",
                            "#e\xCC\x81"
                            "12345"}) {
        EXPECT_FALSE(DiagramColor::fromHexString(bad)) << bad;
    }
    EXPECT_EQ(DiagramColor::fromHexString("+FF800"), DiagramColor(0x0FF800u, 1));
    EXPECT_EQ(DiagramColor::fromHexString("FF800080")->alpha, 128 / 255.0);
}

TEST(RenderThemeTest, CategoricalColorWrapsEveryIndexAndFallsBackToAccent) {
    const DiagramColor a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), accent(0.5, 0.5, 0.5, 1);
    const RenderTheme shortForm(DiagramColor(), accent, DiagramColor(), DiagramColor(), b);
    EXPECT_EQ(shortForm,
              RenderTheme(DiagramColor(), accent, DiagramColor(), DiagramColor(), b, b, {}, false));
    for (const long long index : {0LL, -3LL, 1000LL}) {
        EXPECT_EQ(shortForm.categoricalColor(index), accent);
    }
    RenderTheme theme = shortForm;
    theme.palette = {a, b, c};
    const std::pair<long long, DiagramColor> cases[] = {{0, a},  {1, b},  {2, c}, {3, a},
                                                        {-1, c}, {-3, a}, {-4, c}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(theme.categoricalColor(index), expected) << index;
    }
    RenderTheme reordered = theme;
    reordered.palette = {b, a, c};
    EXPECT_NE(theme, reordered);
}

RenderScene sampleScene() {
    RenderScene scene;
    scene.size = {120, 40.5};
    scene.background = DiagramColor(1, 1, 1, 1);
    const RenderScene::Stroke black{DiagramColor(0, 0, 0, 1), 1.5, true};
    scene.elements.push_back(RenderScene::Shape{RenderScene::RoundedRect{{10, 5, 100, 30}, 6},
                                                DiagramColor(1, 1, 1, 1), black});
    scene.elements.push_back(RenderScene::Shape{
        RenderScene::Path{{RenderScene::Move{{0, 0}}, RenderScene::Line{{1, 2}},
                           RenderScene::Quad{{3, 4}, {5, 6}}, RenderScene::Close{}}},
        std::nullopt, std::nullopt});
    scene.elements.push_back(
        RenderScene::Shape{RenderScene::Ellipse{{1, 2, 3, 4}}, std::nullopt, black});
    scene.elements.push_back(RenderScene::Shape{RenderScene::Polygon{{{1, 1}, {2, 2}}},
                                                DiagramColor(0, 1, 0, 0.5), std::nullopt});
    scene.elements.push_back(RenderScene::Polyline{{{10, 20}}, black, true, true});
    scene.elements.push_back(RenderScene::Text{"A&B",
                                               {60, 20},
                                               12,
                                               RenderScene::FontWeight::semibold,
                                               DiagramColor(0, 0, 0, 1),
                                               DiagramColor(1, 1, 1, 1),
                                               0.25});
    return scene;
}

TEST(RenderSceneJsonTest, RoundTripsEveryCaseAndLeavesAbsentMembersOut) {
    const RenderScene scene = sampleScene();
    const auto json = scene.toJson();
    ASSERT_TRUE(json);
    const Value& pathShape = (*json)["elements"][1]["shape"]["_0"];
    EXPECT_EQ(pathShape.size(), 1u);  // only "path"
    EXPECT_EQ(pathShape["path"]["path"]["_0"][3], parsed(R"({"close":{}})"));
    EXPECT_EQ((*json)["elements"][0]["shape"]["_0"]["path"],
              parsed(R"({"roundedRect":{"_0":[[10,5],[100,30]],"radius":6}})"));

    const auto back = RenderScene::fromJson(*json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson(), json);
    const auto& line = std::get<RenderScene::Polyline>(back->elements[4]);
    EXPECT_TRUE(line.startArrow && line.endArrow);
    const auto& shape = std::get<RenderScene::Shape>(back->elements[1]);
    EXPECT_FALSE(shape.fill || shape.stroke);
}

TEST(RenderSceneJsonTest, DecodingFailsAtTheFirstErrorWithItsDescription) {
    const char* const kNoRotation =
        R"({"text":{"_0":{"string":"x","center":[1,2],"fontSize":12,"weight":"semibold",
            "color":{"red":1,"green":0,"blue":0,"alpha":1},"backing":null}}})";
    const char* const kScene = R"({"size":[10,10],
        "background":{"red":2,"green":0,"blue":0,"alpha":1},"elements":[%s]})";
    auto sceneWith = [&](const std::string& element) {
        std::string text = kScene;
        text.replace(text.find("%s"), 2, element);
        return parsed(text.c_str());
    };
    std::string error;
    const auto ok = RenderScene::fromJson(sceneWith(kNoRotation), &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->background.red, 2);
    const auto& text = std::get<RenderScene::Text>(ok->elements[0]);
    EXPECT_EQ(text.rotation, 0);
    EXPECT_FALSE(text.backing);
    EXPECT_EQ(text.weight, RenderScene::FontWeight::semibold);

    const std::string twoKeys = "Invalid number of keys found, expected one.";
    const std::pair<std::string, std::string> failures[] = {
        {R"({"shape":{"_0":{"path":{"path":{"_0":[{"move":{"_0":[0,0]},"line":{"_0":[1,1]}}]}}}}})",
         twoKeys},
        {R"({"shape":{"_0":{"path":{"path":{"_0":[{}]}}}}})", twoKeys},
        {R"({"shape":{"_0":{"path":{}}}})", twoKeys},
        {R"({"shape":{"_0":{"path":{"ellipse":{}}}}})", "No value associated with key \"_0\"."},
    };
    for (const auto& [element, expected] : failures) {
        error.clear();
        EXPECT_FALSE(RenderScene::fromJson(sceneWith(element), &error)) << element;
        EXPECT_EQ(error, expected) << element;
    }
    std::string noColor = kNoRotation;
    noColor.replace(noColor.find("\"color\""), 7, "\"colour\"");
    EXPECT_FALSE(RenderScene::fromJson(sceneWith(noColor)));
    std::string bold = kNoRotation;
    bold.replace(bold.find("semibold"), 8, "bold");
    EXPECT_FALSE(RenderScene::fromJson(sceneWith(bold)));
}

TEST(RenderSceneJsonTest, EncodingRefusesNumbersJsonCannotHoldAndNamesTheMember) {
    RenderScene scene = sampleScene();
    std::get<RenderScene::Text>(scene.elements[5]).fontSize =
        std::numeric_limits<double>::infinity();
    std::string error;
    EXPECT_FALSE(scene.toJson(&error));
    EXPECT_NE(error.find("fontSize"), std::string::npos) << error;
}

}  // namespace
}  // namespace coralith
