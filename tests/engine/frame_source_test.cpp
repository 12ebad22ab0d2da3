// Slide images for the video export: GIF frames chosen by media time, the last timed image
// reused while nothing moved, and the missing-slide error. Saves a GIF slide at three media
// times for review.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_frame_source.h"
#include "tests/support/event_wait.h"
#include "tests/support/gif_builder.h"
#include "tests/support/test_output.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Layer = NativeFrameSource::Layer;

class FrameSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Three frames of 0.5 s: a red, a green and a blue square on a large transparent
        // canvas, each a quarter of it, so the picture shows which frame is drawn.
        testing::GIFPlan plan{200, 200};
        for (int i = 0; i < 3; ++i) {
            testing::GIFFramePlan frame{i * 50, i * 50, 100, 100};
            frame.fill = std::uint8_t(1 + i);
            frame.delayCentiseconds = 50;
            frame.disposal = 2;
            plan.frames.push_back(frame);
        }
        QFile gif(folder.filePath(QStringLiteral("anim.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(testing::buildGIF(plan));
    }

    NativeFrameSource source(const QString& markdown) {
        return NativeFrameSource(DeckParser::parse(markdown), QUrl::fromLocalFile(folder.path()),
                                 1280, {}, NativeSlideTimeline::Mode::presentation);
    }

    static NativeFrameSource::Result image(NativeFrameSource& frames, SlideFrame frame,
                                           std::optional<double> time,
                                           Layer layer = Layer::composite) {
        std::optional<NativeFrameSource::Result> result;
        frames.image(frame, layer, time, [&](NativeFrameSource::Result r) { result = r; });
        EXPECT_TRUE(testing::waitUntil([&] { return result.has_value(); }));
        return result.value_or(NativeFrameSource::Result{});
    }

    QTemporaryDir folder;
};

TEST_F(FrameSourceTest, GIFFramesByMediaTime) {
    NativeFrameSource frames =
        source(QStringLiteral("## GIF\n\n![fit](anim.gif)\n\n---\n\n# Texto\n"));
    std::optional<bool> animated;
    frames.hasAnimatedImages({0, 0},
                             [&](std::optional<bool> a, std::exception_ptr) { animated = a; });
    ASSERT_TRUE(testing::waitUntil([&] { return animated.has_value(); }));
    EXPECT_TRUE(*animated);

    const QImage first = image(frames, {0, 0}, 0.1).image;
    const QImage sameFrame = image(frames, {0, 0}, 0.4).image;
    EXPECT_EQ(first.cacheKey(), sameFrame.cacheKey());
    const QImage second = image(frames, {0, 0}, 0.6).image;
    EXPECT_NE(first.cacheKey(), second.cacheKey());
    const QImage third = image(frames, {0, 0}, 1.2).image;
    // Past its single play the GIF stays on its last frame; before the start, on its first.
    EXPECT_EQ(image(frames, {0, 0}, 99).image, third);
    EXPECT_EQ(image(frames, {0, 0}, -3).image, first);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    first.save(QString::fromStdString(testing::outputPath("gif-slide-0.1s.png")));
    second.save(QString::fromStdString(testing::outputPath("gif-slide-0.6s.png")));
    third.save(QString::fromStdString(testing::outputPath("gif-slide-1.2s.png")));
}

TEST_F(FrameSourceTest, StillSlidesDrawOnceForTimedRequests) {
    NativeFrameSource frames = source(QStringLiteral("# Capa\n"));
    const QImage a = image(frames, {0, 0}, 0.0).image;
    const QImage b = image(frames, {0, 0}, 5.0).image;
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    // An untimed request draws anew and leaves the timed image in place.
    const QImage untimed = image(frames, {0, 0}, std::nullopt).image;
    EXPECT_NE(untimed.cacheKey(), a.cacheKey());
    EXPECT_EQ(image(frames, {0, 0}, 1.0).image.cacheKey(), a.cacheKey());
    // Another layer draws anew.
    EXPECT_NE(image(frames, {0, 0}, 1.0, Layer::background).image.cacheKey(), a.cacheKey());
}

TEST_F(FrameSourceTest, MissingSlide) {
    NativeFrameSource frames = source(QStringLiteral("# Capa\n"));
    for (const qsizetype index : {qsizetype(1), qsizetype(-1)}) {
        const auto result = image(frames, {index, 0}, 0.0);
        ASSERT_TRUE(result.error);
        try {
            std::rethrow_exception(result.error);
        } catch (const NativeFrameSourceError& error) {
            EXPECT_EQ(error.localizedDescription(),
                      QStringLiteral("O slide pedido para a exportação não existe."));
        }
    }
}

}  // namespace
}  // namespace lumora
