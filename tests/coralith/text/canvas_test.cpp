#include "coralith/text/canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace coralith {
namespace {

std::string single(std::uint8_t bits) {
    Canvas canvas(1, 1, ASCIIColorMode::plain);
    canvas.addBits(0, 0, bits);
    return canvas.render();
}

TEST(CanvasTest, DirectionBitsPickTheBoxDrawingCharacter) {
    const struct {
        std::uint8_t bits;
        const char* shown;
    } cases[] = {
        {1, "│"},  {2, "│"},  {3, "│"},  {4, "─"}, {8, "─"},  {12, "─"},
        {5, "┘"},  {6, "┐"},  {7, "┤"},  {9, "└"}, {10, "┌"}, {11, "├"},
        {13, "┴"}, {14, "┬"}, {15, "┼"}, {0, ""},  {16, ""},  {255, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(single(c.bits), c.shown) << int(c.bits);
    }
}

TEST(CanvasTest, LinesMergeIntoJunctionsAndAGlyphWins) {
    Canvas canvas(3, 1, ASCIIColorMode::plain);
    canvas.addBits(0, 0, Canvas::down | Canvas::right);
    canvas.addBits(0, 1, Canvas::up | Canvas::down);
    canvas.addBits(0, 1, Canvas::left | Canvas::right);
    canvas.addBits(0, 2, 15);
    canvas.setGlyph(0, 2, "▼");
    EXPECT_EQ(canvas.render(), "┌┼▼");
}

TEST(CanvasTest, TrailingBlanksAndTrailingRowsAreDropped) {
    Canvas wide(40, 5, ASCIIColorMode::plain);
    wide.setGlyph(2, 0, "x");
    EXPECT_EQ(wide.render(), "\n\nx");

    Canvas row(40, 1, ASCIIColorMode::plain);
    row.setGlyph(0, 0, "a");
    row.setGlyph(0, 5, "b");
    row.setGlyph(0, 9, " ");  // a glyph that is a space is blank too
    EXPECT_EQ(row.render(), "a    b");

    EXPECT_EQ(Canvas(0, 0, ASCIIColorMode::truecolor).render(), "");
    EXPECT_EQ(Canvas(0, -3, ASCIIColorMode::plain).rows(), 1);
}

TEST(CanvasTest, TruecolorWritesEscapesOnlyWhereTheColourChanges) {
    const ANSIColor c{1, 2, 3};
    Canvas canvas(4, 1, ASCIIColorMode::truecolor);
    for (const auto& [col, text] : {std::pair{0, "a"}, {1, "b"}, {3, "c"}}) {
        canvas.setGlyph(0, col, text);
        canvas.paint(0, col, c);
    }
    canvas.paint(0, 2, c);  // a coloured space stays uncoloured
    EXPECT_EQ(canvas.render(), "\x1b[38;2;1;2;3mab\x1b[0m \x1b[38;2;1;2;3mc\x1b[0m");

    Canvas mixed(3, 1, ASCIIColorMode::truecolor);
    mixed.setGlyph(0, 0, "a");
    mixed.paint(0, 0, c);
    mixed.setGlyph(0, 1, "b");
    mixed.setGlyph(0, 2, "é");
    mixed.paint(0, 2, ANSIColor{9, 9, 9});
    EXPECT_EQ(mixed.render(), "\x1b[38;2;1;2;3ma\x1b[0mb\x1b[38;2;9;9;9mé\x1b[0m");

    Canvas plain(2, 1, ASCIIColorMode::plain);
    plain.addBits(0, 0, 12);
    plain.paint(0, 0, c);
    plain.setGlyph(0, 1, "z");
    plain.paint(0, 1, c);
    EXPECT_EQ(plain.render(), "─z");
}

TEST(CanvasTest, PaintAndClearMaskRespectGlyphsAndTheGrid) {
    Canvas canvas(2, 1, ASCIIColorMode::truecolor);
    canvas.addBits(0, 0, 12);
    canvas.paint(0, 0, ANSIColor{5, 5, 5});
    canvas.paint(0, 0, std::nullopt);
    EXPECT_EQ(canvas.color(0, 0), (ANSIColor{5, 5, 5}));
    canvas.paint(0, 7, ANSIColor{1, 1, 1});  // outside: skipped, not wrapped
    canvas.addBits(-1, 0, 15);
    canvas.setGlyph(3, 1, "x");
    canvas.clearMask(0, 0);
    EXPECT_EQ(canvas.mask(0, 0), 0);
    EXPECT_FALSE(canvas.color(0, 0));

    canvas.addBits(0, 1, 3);
    canvas.setGlyph(0, 1, "▲");
    canvas.paint(0, 1, ANSIColor{7, 7, 7});
    canvas.clearMask(0, 1);
    EXPECT_EQ(canvas.mask(0, 1), 3);
    EXPECT_EQ(canvas.color(0, 1), (ANSIColor{7, 7, 7}));
    EXPECT_EQ(canvas.render(), " \x1b[38;2;7;7;7m▲\x1b[0m");
    EXPECT_EQ(canvas.render(), canvas.render());
}

TEST(CanvasTest, HexColoursIgnoreTheTopByte) {
    EXPECT_EQ(ANSIColor::fromHex(0x2FA39B), (ANSIColor{47, 163, 155}));
    EXPECT_EQ(ANSIColor::fromHex(0xFF2FA39B), (ANSIColor{47, 163, 155}));
}

}  // namespace
}  // namespace coralith
