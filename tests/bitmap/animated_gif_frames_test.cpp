// The image editor's GIF steps: working size and budget, the frame to show at a time, and
// edited GIFs written back with their timing and repetition.
#include "bitmap/animated_gif_frames.h"
#include "bitmap/gif_encoder.h"
#include "platform/ai_error.h"
#include "tests/support/gif_builder.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using AnimatedGIFEditing::FrameSize;
using AnimatedGIFEditing::Info;
using testing::simpleAnimation;

const QString kTooLargeForEditing = QStringLiteral(
    "Este GIF é grande demais para edição. Reduza o tamanho de trabalho ou a quantidade de "
    "frames.");

Info canvas(int width, int height, qsizetype frames) {
    Info info;
    info.width = width;
    info.height = height;
    info.frameCount = frames;
    info.delays.assign(std::size_t(frames), 0.1);
    return info;
}

QString budgetRefusal(const Info& info, int maxDimension) {
    try {
        AnimatedGIFEditing::validateBudget(info, maxDimension);
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

TEST(AnimatedGIFFrames, WorkingSizeAndBudget) {
    EXPECT_EQ(AnimatedGIFEditing::workingSize(canvas(1000, 10, 1), 512), (FrameSize{512, 6}));
    EXPECT_EQ(AnimatedGIFEditing::workingSize(canvas(3000, 1, 1), 1024), (FrameSize{1024, 1}));
    EXPECT_EQ(AnimatedGIFEditing::workingSize(canvas(1000, 1000, 1), 4096),
              (FrameSize{1000, 1000}));
    const struct {
        Info info;
        int maxDimension;
        QString refusal;
    } cases[] = {
        {canvas(1000, 1000, 64), 1024, {}},
        {canvas(1000, 1000, 65), 1024, kTooLargeForEditing},
        {canvas(4000, 3000, 81), 1024, {}},
        {canvas(4000, 3000, 82), 1024, kTooLargeForEditing},
        {canvas(10, 10, 1), 0, QStringLiteral("Use uma prévia de até 16384 pixels por lado.")},
        {canvas(10, 10, 1), 16385, QStringLiteral("Use uma prévia de até 16384 pixels por lado.")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(budgetRefusal(c.info, c.maxDimension), c.refusal)
            << c.info.width << "×" << c.info.height << "×" << c.info.frameCount;
    }
}

TEST(AnimatedGIFFrames, FrameShownAtATime) {
    AnimatedGIFEditing::Sequence sequence{std::vector<QImage>(3), {0.5, 0, 0.5}, std::nullopt};
    const struct {
        std::optional<int> loopCount;
        double time;
        qsizetype frame;
    } cases[] = {
        {std::nullopt, 0.2, 0},
        {std::nullopt, 0.505, 1},
        {std::nullopt, 0.6, 2},
        {std::nullopt, 1.01, 2},
        {std::nullopt, 50, 2},
        {0, 1.2, 0},
        {1, 1.2, 0},
        {1, 2.02, 2},
        {std::nullopt, -1, 0},
        {0, std::nan(""), 0},
    };
    for (const auto& c : cases) {
        sequence.loopCount = c.loopCount;
        EXPECT_EQ(sequence.frameIndex(c.time), c.frame) << c.time;
    }
    sequence.delays.pop_back();
    EXPECT_EQ(sequence.frameIndex(0.6), 0);
}

TEST(AnimatedGIFFrames, EditedGIFKeepsTimingRepetitionAndPalette) {
    BitmapEditingSettings settings;
    settings.paletteID = QStringLiteral("pico8");
    settings.pixelSize = 4;
    settings.maxDimension = 1024;
    const std::optional<BitmapPalette> palette = settings.palette();
    ASSERT_TRUE(palette);
    for (const std::optional<int> loop : {std::optional<int>(), std::optional<int>(0),
                                          std::optional<int>(2), std::optional<int>(65'535)}) {
        const QByteArray edited =
            AnimatedGIFEditing::render(simpleAnimation(40, 24, 3, 25, loop), settings);
        const Info info = AnimatedGIFEditing::metadata(*AnimatedGIFEditing::source(edited));
        EXPECT_EQ(info.frameCount, 3);
        EXPECT_EQ(info.width, 40);
        EXPECT_EQ(info.height, 24);
        EXPECT_EQ(info.delays, (std::vector<double>{0.25, 0.25, 0.25}));
        EXPECT_EQ(info.loopCount, loop);
    }
    const auto sequence = AnimatedGIFEditing::decode(
        AnimatedGIFEditing::render(simpleAnimation(40, 24, 3, 25), settings), 16384);
    ASSERT_EQ(sequence.frames.size(), 3u);
    QImage strip(120, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&strip);
    for (std::size_t i = 0; i < 3; ++i) {
        painter.drawImage(int(i) * 40, 0, sequence.frames[i]);
        for (int y = 0; y < 24; y += 5) {
            for (int x = 0; x < 40; x += 7) {
                const QRgb pixel = sequence.frames[i].pixel(x, y) | 0xFF000000u;
                EXPECT_TRUE(std::any_of(palette->colors.begin(), palette->colors.end(),
                                        [pixel](const BitmapRGBColor& c) {
                                            return qRgb(c.red, c.green, c.blue) == pixel;
                                        }))
                    << std::hex << pixel;
            }
        }
    }
    painter.end();
    // Red, green and blue frames keep three different palette colours.
    EXPECT_NE(sequence.frames[0].pixel(0, 0), sequence.frames[1].pixel(0, 0));
    EXPECT_NE(sequence.frames[1].pixel(0, 0), sequence.frames[2].pixel(0, 0));
    EXPECT_TRUE(strip.scaled(480, 96).save(
        QString::fromStdString(testing::outputPath("edited_gif_frames.png"))));
}

TEST(AnimatedGIFFrames, ManyColoursAndTransparencyAreWritten) {
    // A gradient of far more than 256 colours with a transparent hole.
    QImage frame(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            frame.setPixel(x, y, qRgb(x * 4, y * 4, 128));
        }
    }
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            frame.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    GIFEncoder encoder(64, 64, 0, AnimatedGIFEditing::maximumBytes);
    ASSERT_TRUE(encoder.add(frame, 0.5));
    ASSERT_FALSE(encoder.add(QImage(10, 10, QImage::Format_ARGB32), 0.5));  // not the canvas
    EXPECT_FALSE(encoder.finish());
    GIFEncoder small(64, 64, 0, 1000);  // the frame alone passes a thousand bytes
    EXPECT_FALSE(small.add(frame, 0.5) && small.finish());

    GIFEncoder good(64, 64, std::nullopt, AnimatedGIFEditing::maximumBytes);
    ASSERT_TRUE(good.add(frame, 0.5));
    const auto bytes = good.finish();
    ASSERT_TRUE(bytes);
    const auto sequence = AnimatedGIFEditing::decode(*bytes, 16384);
    const QImage& decoded = sequence.frames.at(0);
    EXPECT_EQ(qAlpha(decoded.pixel(30, 30)), 0);
    const QRgb corner = decoded.pixel(60, 60);
    EXPECT_NEAR(qRed(corner), 240, 24);
    EXPECT_NEAR(qGreen(corner), 240, 24);
    EXPECT_EQ(sequence.loopCount, std::nullopt);
}

}  // namespace
}  // namespace lumora
