// The lookup table answers exactly as the full ordered search, and the shared cache builds a
// palette once, even when many renders ask at the same time.
#include "bitmap/bitmap_color_lookup.h"

#include <gtest/gtest.h>

#include <thread>

namespace lumora {
namespace {

void expectSameAsFullSearch(const BitmapPalette& palette) {
    const BitmapColorLookup table(palette.colors);
    int mismatches = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const BitmapRGBColor color{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
                if (!(table.nearest(color) == nearestColor(color, palette.colors)) &&
                    ++mismatches < 5) {
                    ADD_FAILURE() << palette.id.toStdString() << " " << r << "," << g << "," << b;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);

    const auto& offsets = table.offsets();
    ASSERT_EQ(offsets.size(), 32'769u);
    EXPECT_EQ(offsets.front(), 0);
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
    EXPECT_EQ(offsets.back(), std::int64_t(table.candidates().size()));
    for (std::size_t k = 0; k + 1 < offsets.size(); ++k) {
        ASSERT_LT(offsets[k], offsets[k + 1]) << "empty cell " << k;
    }
}

TEST(BitmapColorLookup, EqualsTheFullSearchForEveryColour) {
    expectSameAsFullSearch(BitmapPalette::nes());
    expectSameAsFullSearch(BitmapPalette::doom());
    EXPECT_EQ(BitmapColorLookup(BitmapPalette::doom().colors).nearest({255, 255, 255}),
              BitmapRGBColor::hex(0xFFFFFF));
}

TEST(BitmapColorLookupCache, BuildsEachPaletteValueOnce) {
    auto& cache = BitmapColorLookupCache::shared();
    std::vector<std::shared_ptr<const BitmapColorLookup>> tables(8);
    std::vector<std::thread> threads;
    for (auto& table : tables) {
        threads.emplace_back([&table, &cache] { table = cache.table(BitmapPalette::nes()); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& table : tables) {
        EXPECT_EQ(table, tables.front());
    }
    EXPECT_EQ(cache.table(BitmapPalette::nes()), tables.front());
    // The same colours under another identity are another key.
    const auto custom = BitmapPalette::custom(BitmapPalette::nes().colors);
    const auto other = cache.table(custom);
    EXPECT_NE(other, tables.front());
    EXPECT_EQ(other->colors(), BitmapPalette::nes().colors);
}

TEST(BitmapColorLookupCache, CancelledBuildStoresNothing) {
    auto& cache = BitmapColorLookupCache::shared();
    auto palette = BitmapPalette::custom(BitmapPalette::doom().colors);
    palette.name = QStringLiteral("cancelled build");
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(cache.table(palette, source.token()), CancellationError);
    EXPECT_THROW(BitmapColorLookup(palette.colors, source.token()), CancellationError);
    const auto built = cache.table(palette);
    ASSERT_TRUE(built);
    EXPECT_EQ(cache.table(palette), built);
}

}  // namespace
}  // namespace lumora
