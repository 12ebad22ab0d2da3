#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "coralith/terminal/half_block_renderer.h"
#include "coralith/terminal/kitty_graphics.h"

namespace coralith {
namespace {

std::string encoded(std::string_view bytes, int chunk) {
    return KittyGraphics::encode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), chunk);
}

TEST(KittyGraphicsTest, FramesBase64InChunks) {
    EXPECT_EQ(encoded("", 4096), "\x1b_Gf=100,a=T,m=0;\x1b\\");
    // "foobar" is the 8 characters "Zm9vYmFy".
    EXPECT_EQ(encoded("foobar", 4), "\x1b_Gf=100,a=T,m=1;Zm9v\x1b\\\x1b_Gm=0;YmFy\x1b\\");
    EXPECT_EQ(encoded("foobar", 8), "\x1b_Gf=100,a=T,m=0;Zm9vYmFy\x1b\\");
    EXPECT_EQ(encoded("f", 3), "\x1b_Gf=100,a=T,m=1;Zg=\x1b\\\x1b_Gm=0;=\x1b\\");
    const std::string single = encoded("fo", 0);
    EXPECT_EQ(single,
              "\x1b_Gf=100,a=T,m=1;Z\x1b\\\x1b_Gm=1;m\x1b\\\x1b_Gm=1;8\x1b\\\x1b_Gm=0;=\x1b\\");
    EXPECT_EQ(encoded("fo", -5), single);
}

TEST(HalfBlockRendererTest, CellsBlendAndReset) {
    using HalfBlockRenderer::render;
    const RGBA black{0, 0, 0, 255};
    const RGBA red{255, 0, 0, 255};
    const RGBA clear{0, 0, 0, 0};
    EXPECT_EQ(render(std::vector{red}, 1, 1, black), "\x1b[38;2;255;0;0;48;2;0;0;0m▀\x1b[0m");
    EXPECT_EQ(render(std::vector{clear}, 1, 1, clear), "\x1b[0m \x1b[0m");
    EXPECT_EQ(render(std::vector{clear}, 1, 1, RGBA{9, 8, 7, 255}),
              "\x1b[38;2;9;8;7;48;2;9;8;7m▀\x1b[0m");
    EXPECT_EQ(HalfBlockRenderer::composite({255, 255, 255, 128}, black),
              (ANSIColor{128, 128, 128}));
    EXPECT_EQ(HalfBlockRenderer::composite({0, 0, 0, 128}, {255, 255, 255, 255}),
              (ANSIColor{127, 127, 127}));
    EXPECT_EQ(HalfBlockRenderer::composite({10, 20, 30, 0}, {1, 2, 3, 0}), (ANSIColor{1, 2, 3}));
    EXPECT_EQ(RGBA::fromHex(0xAA2FA39B), (RGBA{47, 163, 155, 255}));
}

TEST(HalfBlockRendererTest, RowsPairPixelsAndOddRowsShowTheBackground) {
    const RGBA a{1, 1, 1, 255};
    const RGBA b{2, 2, 2, 255};
    const RGBA c{3, 3, 3, 255};
    const RGBA clear{0, 0, 0, 0};
    // 2 × 3: rows (a b / c a), then (b clear / background).
    const std::vector pixels{a, b, c, a, b, clear, c /* ignored */};
    EXPECT_EQ(HalfBlockRenderer::render(pixels, 2, 3, RGBA{9, 9, 9, 255}),
              "\x1b[38;2;1;1;1;48;2;3;3;3m▀\x1b[38;2;2;2;2;48;2;1;1;1m▀\x1b[0m\n"
              "\x1b[38;2;2;2;2;48;2;9;9;9m▀\x1b[38;2;9;9;9;48;2;9;9;9m▀\x1b[0m");
    // Over a transparent background the transparent last cell is the reset and a space.
    const std::string overClear = HalfBlockRenderer::render(pixels, 2, 3, clear);
    EXPECT_EQ(overClear.substr(overClear.find('\n') + 1),
              "\x1b[38;2;2;2;2;48;2;0;0;0m▀\x1b[0m \x1b[0m");
}

TEST(HalfBlockRendererTest, RefusesShortOrImpossibleImages) {
    const std::vector<RGBA> four(4, RGBA{1, 2, 3, 255});
    EXPECT_EQ(HalfBlockRenderer::render(four, 0, 4, {}), "");
    EXPECT_EQ(HalfBlockRenderer::render(four, 4, 0, {}), "");
    EXPECT_EQ(HalfBlockRenderer::render(four, 5, 1, {}), "");
    EXPECT_EQ(HalfBlockRenderer::render(four, -1, -4, {}), "");
    // width × height that overflows must not wrap around to a small product.
    EXPECT_EQ(HalfBlockRenderer::render(four, 2147483647, 2147483647, {}), "");
    EXPECT_NE(HalfBlockRenderer::render(four, 2, 2, {}), "");
}

}  // namespace
}  // namespace coralith
