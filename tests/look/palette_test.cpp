#include "look/theme.h"
#include "look/visual_palette.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(VisualPaletteTest, NormalizesColourText) {
    const QString fallback = QStringLiteral("#2dd4a8");
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {" \n#a1b2c3\t", "#A1B2C3"},
        {"a1b2c3", "#A1B2C3"},
        {"#abc", "#2DD4A8"},
        {"#abcdef0", "#2DD4A8"},
        {"##abcdef", "#2DD4A8"},
        {"red", "#2DD4A8"},
        {"", "#2DD4A8"},
        {"#", "#2DD4A8"},
        {"+ABCDE", "#2DD4A8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisualPalette::normalizedHex(QString::fromUtf8(c.input), fallback),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
    EXPECT_EQ(VisualPalette::normalizedHex(QStringLiteral("red"), QString()), QString());
}

TEST(VisualPaletteTest, ConvertsToComponents) {
    const Float3 orange = VisualPalette::sRGB(QStringLiteral("#FF8000"), QString());
    EXPECT_FLOAT_EQ(orange.x, 1.0f);
    EXPECT_FLOAT_EQ(orange.y, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.z, 0.0f);
    EXPECT_EQ(VisualPalette::sRGB(QStringLiteral("nope"), QStringLiteral("#FFFFFF")),
              (Float3{1, 1, 1}));
    EXPECT_EQ(VisualPalette::sRGB(QStringLiteral("nope"), QString()), (Float3{0, 0, 0}));
}

TEST(VisualPaletteTest, JsonNeedsBothColours) {
    const VisualPalette palette{QStringLiteral("#abc"), QStringLiteral("x")};
    EXPECT_EQ(VisualPalette::fromJson(palette.toJson()), palette);
    EXPECT_FALSE(VisualPalette::fromJson(base::json::Value{{"accent", "#FFFFFF"}}));
}

TEST(ThemeTest, ColourReadsLowBitsWithoutTrimmingBlanks) {
    const QColor short3 = Theme::color(QStringLiteral("#FFF"));
    EXPECT_EQ(Theme::hex(short3), QStringLiteral("#000FFF"));
    EXPECT_EQ(Theme::hex(Theme::color(QStringLiteral(" #FFFFFF"))), QStringLiteral("#2DD4A8"));
    EXPECT_EQ(Theme::hex(Theme::color(QStringLiteral("##1F2224#"))), QStringLiteral("#1F2224"));
}

TEST(ThemeTest, ControlAccentNeedsContrast) {
    EXPECT_EQ(Theme::controlAccentHex(QStringLiteral("#1F2224")), QStringLiteral("#FFF1FF"));
    EXPECT_EQ(Theme::controlAccentHex(QStringLiteral("#ffb000")), QStringLiteral("#ffb000"));
    EXPECT_EQ(Theme::controlAccentHex(QStringLiteral("not a colour")),
              QStringLiteral("not a colour"));
    const QColor dark = Theme::controlTint(QStringLiteral("#001000"));
    EXPECT_GE(dark.valueF(), 0.449f);
    const QColor bright = Theme::controlTint(QStringLiteral("#FFB000"));
    EXPECT_LE(bright.valueF(), 0.851f);
    EXPECT_EQ(Theme::presets().size(), 8u);
    EXPECT_EQ(Theme::presets()[6].name, QStringLiteral("Genesis"));
}

}  // namespace
}  // namespace lumora
