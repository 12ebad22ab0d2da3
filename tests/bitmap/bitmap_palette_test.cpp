// Palettes: the custom colours text, resolving identifiers and the four mapping rules.
#include "bitmap/bitmap_palette.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using C = BitmapRGBColor;

TEST(BitmapPalette, ParsesCustomColorsText) {
    const std::vector<C> two{C::hex(0x101820), C::hex(0x335C67)};
    const struct {
        QString text;
        std::optional<std::vector<C>> colors;
    } cases[] = {
        {QStringLiteral("#101820, #335c67"), two},
        {QStringLiteral("101820 335C67"), two},
        {QStringLiteral("#101820,,\n#335C67"), two},
        {QStringLiteral("\t#101820\u2028 #335C67 "), two},
        {QStringLiteral("##101820, #335C67"), std::nullopt},
        {QStringLiteral("#000000;#FFFFFF"), std::nullopt},
        {QStringLiteral("#000000"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("#000000, #000000"), std::nullopt},
        {QStringLiteral("#00000G, #000000"), std::nullopt},
        {QStringLiteral("#0000000, #000000"), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BitmapPalette::parseCustomColors(c.text), c.colors) << c.text.toStdString();
    }
    QStringList sixteen;
    for (int i = 0; i < 17; ++i) {
        sixteen.push_back(QStringLiteral("#0000%1").arg(i, 2, 16, QChar(u'0')));
    }
    EXPECT_FALSE(BitmapPalette::parseCustomColors(sixteen.join(u' ')));
    sixteen.removeLast();
    EXPECT_EQ(BitmapPalette::parseCustomColors(sixteen.join(u' '))->size(), 16u);

    EXPECT_EQ(BitmapPalette::customColorsText(two), QStringLiteral("#101820, #335C67"));
    EXPECT_EQ(BitmapPalette::customColorsText(BitmapPalette::defaultCustomColors()),
              QStringLiteral("#101820, #335C67, #E09F3E, #FFF3B0"));
}

TEST(BitmapPalette, BuiltInsAndResolving) {
    const auto& all = BitmapPalette::all();
    QStringList ids;
    for (const auto& palette : all) {
        ids.push_back(palette.id);
    }
    EXPECT_EQ(ids.join(u' '), QStringLiteral("original gameboy nes doom zx pico8 c64 cga bw "
                                             "grayscale green amber"));
    EXPECT_EQ(BitmapPalette::nes().colors.size(), 55u);
    EXPECT_EQ(BitmapPalette::doom().colors.size(), 256u);
    EXPECT_EQ(BitmapPalette::doom().colors[247], C::hex(0));
    EXPECT_EQ(BitmapPalette::doom().colors[255], C::hex(0xA76B6B));
    EXPECT_EQ(BitmapPalette::nes().colors[54], C::hex(0xF8D8F8));
    EXPECT_TRUE(BitmapPalette::original().colors.empty());

    EXPECT_EQ(BitmapPalette::resolve(QStringLiteral("gameboy"), QStringLiteral("junk")),
              BitmapPalette::gameBoy());
    EXPECT_FALSE(BitmapPalette::resolve(QStringLiteral("GameBoy"), QString()));
    EXPECT_FALSE(BitmapPalette::resolve(QStringLiteral("custom"), QStringLiteral("#000000")));
    const auto custom =
        BitmapPalette::resolve(QStringLiteral("custom"), QStringLiteral("#000000 #FFFFFF"));
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->name, QStringLiteral("Personalizada"));
    EXPECT_EQ(custom->mapping, BitmapPaletteMapping::nearestRGB);
    // Same colours under another identity is another palette value.
    EXPECT_NE(*custom, BitmapPalette::blackAndWhite());
}

TEST(BitmapPalette, MappingRules) {
    const auto twoBlacks = BitmapPalette::custom({C::hex(0x000000), C::hex(0x020202)});
    const auto& bw = BitmapPalette::blackAndWhite();
    const auto& gameBoy = BitmapPalette::gameBoy();
    const auto& grey = BitmapPalette::grayscale();
    const struct {
        const BitmapPalette* palette;
        C in;
        C out;
    } cases[] = {
        {&twoBlacks, {1, 1, 1}, C::hex(0x000000)},  // tie: lower index
        {&twoBlacks, {2, 2, 1}, C::hex(0x020202)},
        {&bw, {128, 128, 128}, C::hex(0x000000)},
        {&bw, {129, 128, 128}, C::hex(0xFFFFFF)},
        {&gameBoy, {255, 255, 255}, C::hex(0x9BBC0F)},
        {&gameBoy, {0, 0, 0}, C::hex(0x0F380F)},
        {&grey, {63, 63, 63}, C::hex(0x000000)},
        {&grey, {64, 64, 64}, C::hex(0x555555)},
        {&grey, {191, 191, 191}, C::hex(0xAAAAAA)},
        {&grey, {192, 192, 192}, C::hex(0xFFFFFF)},
        {&BitmapPalette::original(), {1, 2, 3}, C{1, 2, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.palette->map(c.in), c.out)
            << c.palette->id.toStdString() << " " << int(c.in.red);
    }
}

}  // namespace
}  // namespace lumora
