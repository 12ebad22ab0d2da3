// Tone curve entries, validity ranges, the dither names and the ordered-dither offsets.
#include "bitmap/bitmap_adjustments.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora {
namespace {

TEST(BitmapAdjustments, ToneCurveEntries) {
    const struct {
        BitmapAdjustments adjustments;
        std::vector<std::pair<int, int>> entries;
    } cases[] = {
        {{1, 1, 1}, {{0, 0}, {64, 128}, {127, 254}, {128, 255}, {255, 255}}},
        {{0, 0.5f, 1}, {{0, 64}, {128, 128}, {255, 191}}},
        {{0, 1, 2}, {{0, 0}, {1, 16}, {64, 128}, {128, 181}, {255, 255}}},
        {{0, 1, 0.5f}, {{0, 0}, {64, 16}, {128, 64}, {255, 255}}},
        {{-2, 1.5f, 1}, {{0, 0}, {128, 0}, {255, 32}}},
        {{2, 1.5f, 0.5f}, {{0, 0}, {16, 4}, {32, 65}, {255, 255}}},
    };
    for (const auto& c : cases) {
        const auto table = c.adjustments.lookupTable();
        for (const auto& [in, out] : c.entries) {
            EXPECT_EQ(table[in], out) << c.adjustments.exposure << " " << c.adjustments.contrast
                                      << " " << c.adjustments.gamma << " at " << in;
        }
    }
    const auto identity = BitmapAdjustments{}.lookupTable();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(identity[i], i);
    }
}

TEST(BitmapAdjustments, Validity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const BitmapAdjustments& bad :
         {BitmapAdjustments{2.0001f, 1, 1}, BitmapAdjustments{0, 0.49f, 1},
          BitmapAdjustments{0, 1.51f, 1}, BitmapAdjustments{0, 1, 0.49f},
          BitmapAdjustments{0, 1, 2.01f}, BitmapAdjustments{nan, 1, 1},
          BitmapAdjustments{0, inf, 1}, BitmapAdjustments{0, 1, -inf}}) {
        EXPECT_FALSE(bad.isValid());
    }
    for (const BitmapAdjustments& good :
         {BitmapAdjustments{-2, 0.5f, 0.5f}, BitmapAdjustments{2, 1.5f, 2}}) {
        EXPECT_TRUE(good.isValid());
        EXPECT_FALSE(good.isNeutral());
    }
    EXPECT_TRUE(BitmapAdjustments{}.isNeutral());
}

TEST(BitmapAdjustments, CurveOnPremultipliedPixels) {
    // Half-transparent red 64 is 128 unpremultiplied; exposure 1 makes it 255, stored as 128.
    std::uint8_t pixels[] = {64, 0, 10, 128, 9, 9, 9, 0, 100, 50, 0, 255};
    applyToneCurve(BitmapAdjustments{1, 1, 1}.lookupTable(), pixels, 3, 1, 12, {});
    const std::uint8_t expected[] = {128, 0, 20, 128, 9, 9, 9, 0, 200, 100, 0, 255};
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), std::begin(expected)));

    CancellationSource source;
    source.cancel();
    EXPECT_THROW(applyToneCurve({}, pixels, 3, 1, 12, source.token()), CancellationError);
}

TEST(BitmapDither, NamesAndOffsets) {
    EXPECT_EQ(ditherModeFromRawValue(QStringLiteral("floydSteinberg")),
              BitmapDitherMode::floydSteinberg);
    EXPECT_EQ(rawValue(BitmapDitherMode::bayer4x4), QStringLiteral("bayer4x4"));
    for (const char* bad : {"FloydSteinberg", "bayer", "", "None"}) {
        EXPECT_FALSE(ditherModeFromRawValue(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_EQ(orderedDitherOffset(0, 0), -30);
    EXPECT_EQ(orderedDitherOffset(1, 0), 2);
    EXPECT_EQ(orderedDitherOffset(0, 3), 30);
    EXPECT_EQ(orderedDitherOffset(3, 3), -10);
    EXPECT_EQ(orderedDitherOffset(4, 7), 30);
}

}  // namespace
}  // namespace lumora
