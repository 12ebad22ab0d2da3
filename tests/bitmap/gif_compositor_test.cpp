// Frames composed the way browsers show them: disposals, transparency, interlacing and
// clipping, checked pixel by pixel on tiny canvases.
#include "bitmap/gif_compositor.h"
#include "bitmap/animated_gif_editing.h"
#include "tests/support/gif_builder.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::buildGIF;
using testing::GIFFramePlan;
using testing::GIFPlan;

constexpr QRgb kClear = 0;
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Every pixel of a composed canvas, row by row.
std::vector<QRgb> pixels(const QImage& image) {
    std::vector<QRgb> result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            result.push_back(image.pixel(x, y) == 0 ? kClear : image.pixel(x, y));
        }
    }
    return result;
}

std::vector<std::vector<QRgb>> composeAll(const QByteArray& bytes) {
    GIFCompositor compositor(AnimatedGIFEditing::source(bytes));
    std::vector<std::vector<QRgb>> frames;
    for (QImage frame = compositor.compose(); !frame.isNull(); frame = compositor.compose()) {
        frames.push_back(pixels(frame));
    }
    return frames;
}

TEST(GIFCompositor, DisposalsAndTransparency) {
    // A 2 × 1 canvas: red on the left kept, then green on the right cleared after showing,
    // then blue on the left restored afterwards, then a frame that draws nothing.
    GIFPlan plan{2, 1};
    GIFFramePlan red{0, 0, 1, 1};
    red.fill = 1;
    GIFFramePlan green{1, 0, 1, 1};
    green.fill = 2;
    green.disposal = 2;
    GIFFramePlan blue{0, 0, 1, 1};
    blue.fill = 3;
    blue.disposal = 3;
    GIFFramePlan nothing{0, 0, 2, 1};
    nothing.fill = 0;
    nothing.transparent = 0;
    plan.frames = {red, green, blue, nothing};
    const auto frames = composeAll(buildGIF(plan));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], (std::vector<QRgb>{kRed, kClear}));
    EXPECT_EQ(frames[1], (std::vector<QRgb>{kRed, kGreen}));
    EXPECT_EQ(frames[2], (std::vector<QRgb>{kBlue, kClear}));
    EXPECT_EQ(frames[3], (std::vector<QRgb>{kRed, kClear}));
}

TEST(GIFCompositor, InterlacedRowsLandInPlace) {
    GIFPlan plan{1, 10};
    GIFFramePlan frame{0, 0, 1, 10};
    frame.interlaced = true;
    for (int y = 0; y < 10; ++y) {
        frame.indexes.push_back(std::uint8_t(y % 4));
    }
    plan.frames = {frame};
    const auto frames = composeAll(buildGIF(plan));
    ASSERT_EQ(frames.size(), 1u);
    const QRgb colors[] = {kBlack, kRed, kGreen, kBlue};
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(frames[0][std::size_t(y)], colors[y % 4]) << "row " << y;
    }
}

TEST(GIFCompositor, ResumesFromASavedCanvas) {
    GIFPlan plan{2, 1};
    GIFFramePlan left{0, 0, 1, 1};
    left.fill = 1;
    GIFFramePlan right{1, 0, 1, 1};
    right.fill = 2;
    plan.frames = {left, right, left};
    const QByteArray bytes = buildGIF(plan);
    GIFCompositor first(AnimatedGIFEditing::source(bytes));
    first.compose();
    const QImage saved = first.canvasBeforeNext();
    GIFCompositor second(AnimatedGIFEditing::source(bytes));
    second.resume(1, saved);
    EXPECT_EQ(pixels(second.compose()), (std::vector<QRgb>{kRed, kGreen}));
    EXPECT_EQ(second.nextIndex(), 2);
}

}  // namespace
}  // namespace lumora
