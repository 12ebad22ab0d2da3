// The slide side of animated GIFs: timing, positions, the small frame cache, random access
// through saved canvases, and the playback clock.
#include "bitmap/animated_gif_editing.h"
#include "bitmap/gif_compositor.h"
#include "engine/native_gif_animation.h"
#include "engine/native_gif_playback.h"
#include "tests/support/gif_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lumora {
namespace {

using testing::buildGIF;
using testing::GIFFramePlan;
using testing::GIFPlan;

// Delays in centiseconds, one frame each, on a 2 × 2 canvas.
std::shared_ptr<NativeGIFAnimation> animation(const std::vector<int>& delays,
                                              std::optional<int> loop = std::nullopt,
                                              int maximumDimension = 2048) {
    GIFPlan plan{2, 2};
    plan.loop = loop;
    for (const int delay : delays) {
        GIFFramePlan frame{0, 0, 2, 2};
        frame.delayCentiseconds = delay;
        frame.fill = std::uint8_t(plan.frames.size() % 4);
        plan.frames.push_back(frame);
    }
    return NativeGIFAnimation::make(buildGIF(plan), maximumDimension);
}

TEST(NativeGIFAnimation, PositionsFollowDelaysAndRepetition) {
    const auto plain = animation({25, 25, 50});
    const auto twice = animation({25, 25, 50}, 1);
    const auto endless = animation({25, 25, 50}, 0);
    ASSERT_TRUE(plain && twice && endless);
    EXPECT_DOUBLE_EQ(plain->duration(), 1.0);
    using P = NativeGIFAnimation::Position;
    const struct {
        const NativeGIFAnimation* gif;
        double time;
        bool looping;
        P expected;
    } cases[] = {
        {plain.get(), 0, false, {0, false}},   {plain.get(), 0.25, false, {1, false}},
        {plain.get(), 1.25, true, {1, false}}, {plain.get(), 1.0, false, {2, true}},
        {twice.get(), 1.0, false, {0, false}}, {twice.get(), 1.99, false, {2, false}},
        {twice.get(), 2.0, false, {2, true}},  {endless.get(), 7.3, false, {1, false}},
        {plain.get(), -1, false, {0, false}},  {plain.get(), INFINITY, false, {0, false}},
        {plain.get(), NAN, true, {0, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.gif->position(c.time, c.looping), c.expected) << c.time;
    }
}

TEST(NativeGIFAnimation, ShortDelaysBecomeOneHundredth) {
    GIFPlan plan{2, 2};
    GIFFramePlan zero{0, 0, 2, 2};
    zero.delayCentiseconds = 0;
    plan.frames = {zero, zero};
    const auto gif = NativeGIFAnimation::make(buildGIF(plan), 2048);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->delays(), (std::vector<double>{0.01, 0.01}));
}

TEST(NativeGIFAnimation, RefusesStillsAndOtherBytes) {
    EXPECT_FALSE(animation({10}));
    EXPECT_FALSE(NativeGIFAnimation::make(QByteArray("\x89PNG\r\n\x1a\n"), 2048));
    EXPECT_FALSE(NativeGIFAnimation::make(testing::simpleAnimation(2, 2, 601), 2048));
}

TEST(NativeGIFAnimation, MaximumDimensionIsLimited) {
    EXPECT_EQ(animation({10, 10}, std::nullopt, 0)->maximumDimension(), 1);
    EXPECT_EQ(animation({10, 10}, std::nullopt, 5000)->maximumDimension(), 2048);
    EXPECT_EQ(animation({10, 10}, std::nullopt, 0)->frame(0).size(), QSize(1, 1));
}

TEST(NativeGIFAnimation, KeepsTheTwoLatestFrames) {
    const auto gif = animation({10, 10, 10});
    EXPECT_TRUE(gif->frame(-1).isNull());
    EXPECT_TRUE(gif->frame(3).isNull());
    for (const qsizetype index : {0, 1, 2, 0}) {
        EXPECT_FALSE(gif->frame(index).isNull());
    }
    EXPECT_EQ(gif->decodeCount(), 4);
    EXPECT_EQ(gif->cachedIndexes(), (std::vector<qsizetype>{2, 0}));
    gif->frame(0);
    EXPECT_EQ(gif->decodeCount(), 4);
}

// A long animation of partial frames with every disposal, composed in random order through
// saved canvases, gives exactly what composing every frame in order gives.
TEST(NativeGIFAnimation, RandomAccessMatchesComposingInOrder) {
    GIFPlan plan{300, 200};
    std::mt19937 random(7);
    for (int i = 0; i < 120; ++i) {
        GIFFramePlan frame;
        frame.width = 1 + int(random() % 120);
        frame.height = 1 + int(random() % 80);
        frame.left = int(random() % std::uint32_t(300 - frame.width));
        frame.top = int(random() % std::uint32_t(200 - frame.height));
        frame.disposal = int(random() % 4);
        frame.transparent = random() % 3 == 0 ? 0 : -1;
        frame.interlaced = random() % 5 == 0;
        for (int p = 0; p < frame.width * frame.height; ++p) {
            frame.indexes.push_back(std::uint8_t(random() % 4));
        }
        plan.frames.push_back(frame);
    }
    const QByteArray bytes = buildGIF(plan);
    std::vector<QImage> expected;
    GIFCompositor compositor(AnimatedGIFEditing::source(bytes));
    for (QImage frame = compositor.compose(); !frame.isNull(); frame = compositor.compose()) {
        expected.push_back(frame.copy());
    }
    ASSERT_EQ(expected.size(), 120u);
    const auto gif = NativeGIFAnimation::make(bytes, 2048);
    ASSERT_TRUE(gif);
    EXPECT_GT(gif->checkpointBytes(), 0);
    EXPECT_LE(gif->checkpointBytes(), NativeGIFAnimation::checkpointBudget);
    for (const qsizetype index : {119, 3, 64, 65, 0, 118, 40, 41, 42, 7}) {
        EXPECT_EQ(gif->frame(index), expected[std::size_t(index)]) << "frame " << index;
    }
}

TEST(NativeGIFAnimation, LargeCanvasIsScaledDown) {
    GIFPlan plan{4000, 1000};
    plan.frames = {GIFFramePlan{0, 0, 10, 10}, GIFFramePlan{10, 0, 10, 10}};
    const auto gif = NativeGIFAnimation::make(buildGIF(plan), 2048);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frame(1).size(), QSize(2048, 512));
}

struct FakeClock {
    double now = 100;
    NativeGIFPlayback::Clock clock() {
        return [this] { return now; };
    }
};

TEST(NativeGIFPlayback, PausesResumesAndRestartsAfterTheEnd) {
    FakeClock time;
    NativeGIFPlayback playback(animation({50, 50, 50, 50, 50}), false, time.clock());
    EXPECT_FALSE(playback.isPlaying());
    playback.play();
    time.now += 1.5;
    playback.pause();
    EXPECT_DOUBLE_EQ(playback.elapsed(), 1.5);
    time.now += 10;
    EXPECT_DOUBLE_EQ(playback.elapsed(), 1.5);
    playback.play();
    time.now += 0.2;
    EXPECT_NEAR(playback.elapsed(), 1.7, 1e-9);
    EXPECT_EQ(playback.position().index, 3);
    time.now += 5;
    EXPECT_TRUE(playback.position().finished);
    EXPECT_FALSE(playback.isPlaying());
    playback.play();
    EXPECT_EQ(playback.position().index, 0);
    EXPECT_TRUE(playback.isPlaying());
    // A clock that goes back counts as no time passed.
    time.now -= 50;
    EXPECT_DOUBLE_EQ(playback.elapsed(), 0);
    playback.stop();
    EXPECT_FALSE(playback.isPlaying());
}

TEST(NativeGIFPlayback, LoopingNeverFinishes) {
    FakeClock time;
    NativeGIFPlayback playback(animation({50, 50}), true, time.clock());
    playback.play();
    time.now += 1000.25;
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_EQ(playback.position().index, 0);
}

}  // namespace
}  // namespace lumora
