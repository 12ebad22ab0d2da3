#include <gtest/gtest.h>

#include "coralith/scene/theme_wire.h"

namespace coralith {
namespace {

using base::json::Value;

RenderTheme sampleTheme(std::vector<DiagramColor> palette) {
    return RenderTheme(DiagramColor(0.1, 0.1, 0.1, 1), DiagramColor(0, 0.4, 1, 1),
                       DiagramColor(1, 1, 1, 1), DiagramColor(0.8, 0.8, 0.8, 0.5),
                       DiagramColor(0.3, 0.3, 0.3, 1), DiagramColor(0.6, 0.6, 0.6, 1),
                       std::move(palette), true);
}

TEST(ThemeWireTest, RoundTripsThroughJsonAndBackToATheme) {
    for (const auto& palette : {std::vector<DiagramColor>{},
                                std::vector<DiagramColor>{DiagramColor(0.9, 0.2, 0.1, 1),
                                                          DiagramColor(0.2, 0.7, 0.3, 0.25)}}) {
        const ThemeWire wire = ThemeWire::from(sampleTheme(palette));
        EXPECT_EQ(wire.ink, "#1A1A1AFF");
        const Value json = wire.toJson();
        ASSERT_TRUE(json.at("palette").is_array());
        EXPECT_EQ(json.at("palette").size(), palette.size());
        // Through text, as the base writer sorts keys; compare the parsed values.
        const auto read = ThemeWire::fromJson(*base::json::parse(*base::json::write(json)));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, wire);
        const auto theme = read->renderTheme();
        ASSERT_TRUE(std::holds_alternative<RenderTheme>(theme));
        EXPECT_EQ(std::get<RenderTheme>(theme).palette.size(), palette.size());
        EXPECT_TRUE(std::get<RenderTheme>(theme).prefersDark);
        EXPECT_EQ(ThemeWire::from(std::get<RenderTheme>(theme)), wire);
    }
}

TEST(ThemeWireTest, FirstBadColourInRoleThenPaletteOrder) {
    ThemeWire wire = ThemeWire::from(sampleTheme({DiagramColor(1, 0, 0, 1)}));
    wire.palette = {"#FF0000", "00FF00", "#12345"};
    wire.ink = "ink?";
    EXPECT_EQ(std::get<ThemeWire::DecodeError>(wire.renderTheme()).badColor, "ink?");
    wire.ink = "#000000FF";
    EXPECT_EQ(std::get<ThemeWire::DecodeError>(wire.renderTheme()).badColor, "#12345");
    wire.palette.pop_back();
    const auto theme = std::get<RenderTheme>(wire.renderTheme());
    EXPECT_EQ(theme.palette[0], DiagramColor(1, 0, 0, 1));  // six digits: opaque
    EXPECT_EQ(theme.palette[1], DiagramColor(0, 1, 0, 1));  // no "#": read the same
}

TEST(ThemeWireTest, ReadingNeedsEveryMemberAndIgnoresOthers) {
    Value json = ThemeWire::from(sampleTheme({})).toJson();
    json["extra"] = 3;
    json["ink"] = "not checked while reading";
    const auto read = ThemeWire::fromJson(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ink, "not checked while reading");
    for (const char* member : {"prefersDark", "palette", "tertiaryText"}) {
        Value missing = json;
        missing.erase(member);
        std::string error;
        EXPECT_FALSE(ThemeWire::fromJson(missing, &error)) << member;
        EXPECT_NE(error.find(member), std::string::npos) << error;
    }
    Value mistyped = json;
    mistyped["prefersDark"] = "yes";
    EXPECT_FALSE(ThemeWire::fromJson(mistyped));
    mistyped = json;
    mistyped["palette"] = Value::array({1});
    EXPECT_FALSE(ThemeWire::fromJson(mistyped));
}

}  // namespace
}  // namespace coralith
