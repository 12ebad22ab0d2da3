// The scene record's helpers and its JSON form.
#include "coralith/geometry/diagram_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace coralith {
namespace {

using base::json::Value;

DiagramScene sampleScene() {
    return {"flowchart",
            {200, 120},
            {{"group", {4, 4, 150, 100}, true}, {"A", {10.5, 20, 40, 30}, false}},
            {{{{30, 50}, {30, 90}, {80, 90}}, "yes"}, {{}, std::nullopt}},
            {{"yes", {20, 60, 18, 14}, 0, true}, {"note", {100, 5, 24, 14}, std::nullopt, false}},
            std::nullopt,
            std::nullopt,
            "about"};
}

TEST(DiagramSceneHelpers, MidpointAndEstimatedLabels) {
    EXPECT_EQ(DiagramScene::polylineMidpoint({{0, 0}, {10, 0}, {10, 30}}), (Point{10, 10}));
    EXPECT_EQ(DiagramScene::estimatedLabelSize(""), (Size{6, 14}));
    EXPECT_EQ(DiagramScene::estimatedLabelSize("abc"), (Size{18, 14}));
    // Three flags are three characters, whatever their bytes.
    EXPECT_EQ(DiagramScene::estimatedLabelSize("\U0001F1E7\U0001F1F7\U0001F1F5\U0001F1F9"
                                               "\U0001F1EF\U0001F1F5"),
              (Size{18, 14}));
    EXPECT_EQ(DiagramScene::estimatedLabelFrame("abcd", {100, 50}), (Rect{88, 43, 24, 14}));
}

TEST(DiagramSceneJson, RoundTripsAndLeavesAbsentOptionalsOut) {
    const DiagramScene scene = sampleScene();
    const auto json = scene.toJson();
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->contains("title"));
    EXPECT_FALSE(json->contains("accessibilityTitle"));
    EXPECT_EQ((*json)["accessibilityDescription"], "about");
    EXPECT_EQ((*json)["nodes"][1]["frame"], Value::parse("[[10.5,20],[40,30]]"));
    EXPECT_EQ((*json)["size"], Value::parse("[200,120]"));
    EXPECT_FALSE((*json)["edges"][1].contains("label"));
    EXPECT_FALSE((*json)["labels"][1].contains("anchorEdge"));
    EXPECT_EQ((*json)["labels"][0]["anchorEdge"], 0);

    // Through text and back, as a file would hold it.
    const auto text = base::json::write(*json);
    ASSERT_TRUE(text);
    const auto read = DiagramScene::fromJson(*base::json::parse(*text));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, scene);
}

TEST(DiagramSceneJson, NullOptionalsReadAsAbsentAndUnknownKeysAreIgnored) {
    const auto scene = DiagramScene::fromJson(Value::parse(R"({
        "name": "state", "size": [10, 20], "nodes": [], "edges": [{"polyline": [], "label": null}],
        "labels": [{"text": "t", "frame": [[0, 0], [1, 1]], "anchorEdge": null, "backed": false,
                    "extra": 1}],
        "title": null, "future": {"a": [1]}})"));
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->title);
    EXPECT_FALSE(scene->edges.at(0).label);
    EXPECT_FALSE(scene->labels.at(0).anchorEdge);
}

TEST(DiagramSceneJson, AnyMissingKeyOrWrongTypeFailsTheWholeScene) {
    const Value good = *sampleScene().toJson();
    const struct {
        const char* pointer;
        Value replacement;  // null: the member is removed
    } cases[] = {
        {"/nodes/0/isContainer", nullptr},
        {"/nodes/0/id", 7},
        {"/nodes/1/frame", Value::parse("[10, 20, 40, 30]")},
        {"/edges/0/polyline/1", Value::parse("[1, 2, 3]")},
        {"/edges/0/label", 3},
        {"/labels/0/backed", "true"},
        {"/labels/0/anchorEdge", 1.5},
        {"/labels/0/anchorEdge", Value::parse("18446744073709551615")},
        {"/size", Value::parse("[1]")},
        {"/name", nullptr},
        {"/labels", nullptr},
    };
    for (const auto& c : cases) {
        Value broken = good;
        const Value::json_pointer pointer(c.pointer);
        if (c.replacement.is_null())
            broken[pointer.parent_pointer()].erase(pointer.back());
        else
            broken[pointer] = c.replacement;
        std::string error;
        EXPECT_FALSE(DiagramScene::fromJson(broken, &error)) << c.pointer;
        EXPECT_FALSE(error.empty()) << c.pointer;
    }
    // A whole number written with a fraction is still an index.
    Value whole = good;
    whole["labels"][0]["anchorEdge"] = 1.0;
    EXPECT_EQ(DiagramScene::fromJson(whole)->labels[0].anchorEdge, 1);
}

TEST(DiagramSceneJson, NonFiniteNumbersCannotBeEncoded) {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        DiagramScene scene = sampleScene();
        scene.edges[0].polyline[1].y = bad;
        std::string error;
        EXPECT_FALSE(scene.toJson(&error));
        EXPECT_NE(error.find("polyline"), std::string::npos) << error;
        scene = sampleScene();
        scene.size.width = bad;
        EXPECT_FALSE(scene.toJson());
    }
}

}  // namespace
}  // namespace coralith
