// The exports drawn through the GPU renderer: PDF pages with the screen effect and video
// frames with transitions and the ending, on Mesa llvmpipe under Xvfb.
#include "export/gpu/gpu_frame_rendering.h"
#include "export/gpu/gpu_still_effect.h"
#include "export/pdf/pdf_export.h"
#include "export/video/video_export.h"
#include "package_support.h"
#include "platform/defaults.h"
#include "tests/support/test_output.h"

#include <poppler-qt6.h>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QUuid>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace lumora {
namespace {

RendererOptions sourceShaders() {
    RendererOptions options;
    options.shaderFolder = QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders");
    options.defaults = std::make_shared<MemoryDefaults>();
    return options;
}

ShaderPass pass(CRTEffect effect) {
    return ShaderPass{QUuid::createUuid(), effect, true, 1.0, {}};
}

// A flat slide of one colour with a caption, and a white marker in its top-left corner.
QImage slide(QColor colour, const QString& caption) {
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(0, 0, 200, 200, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(90);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, caption);
    return image;
}

// The mean colour of a region.
QColor mean(const QImage& image, QRect region) {
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++count;
        }
    }
    return QColor(int(r / count), int(g / count), int(b / count));
}

int brightness(QColor c) {
    return c.red() + c.green() + c.blue();
}

// Runs `work` on a thread of its own, as the PDF export draws its pages: the thread's
// renderer is released when it ends.
void onWorker(const std::function<void()>& work) {
    std::thread worker(work);
    worker.join();
}

TEST(GpuStillEffect, TheEffectChangesTheImageAndKeepsItUpright) {
    const QImage plain = slide(QColor(20, 40, 90), QStringLiteral("Página"));
    std::optional<QImage> drawn;
    onWorker([&] {
        GpuStillEffect effect(sourceShaders());
        drawn = effect.renderStill(plain, {pass(CRTEffect::crt)}, {});
    });
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->size(), plain.size());
    drawn->save(QString::fromStdString(testing::outputPath("still-crt.png")));
    EXPECT_NE(drawn->convertToFormat(QImage::Format_RGB32),
              plain.convertToFormat(QImage::Format_RGB32));
    // The white marker is still top-left, not flipped to the bottom.
    EXPECT_GT(brightness(mean(*drawn, QRect(40, 40, 100, 100))),
              brightness(mean(*drawn, QRect(40, 580, 100, 100))) + 100);
}

TEST(GpuStillEffect, APdfPageWithTheEffectDiffersFromThePlainPage) {
    testing::Scratch scratch;
    const QString deck = QStringLiteral("# Tela de fósforo\n\nUm slide com o efeito.\n");
    const auto render = [&](const QString& name, bool withEffect) {
        ExportJob job;
        job.source = deck;
        job.destination = scratch.path(name);
        job.progress = [](double) {};
        job.passes = {pass(CRTEffect::crt)};
        job.parameters.showBezel = true;
        // Made on first need, on the export's worker thread, as the service does.
        std::unique_ptr<StillEffectRendering> effect;
        if (withEffect) {
            job.effect = [&](const QImage& image) {
                if (!effect) {
                    effect = GpuStillEffect::factory(sourceShaders())();
                }
                return effect->renderStill(image, job.passes, job.parameters);
            };
        }
        const auto started = std::chrono::steady_clock::now();
        PdfExport::write(job);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << name.toStdString() << ": " << seconds << " s\n";
        const std::unique_ptr<Poppler::Document> document =
            Poppler::Document::load(job.destination);
        EXPECT_TRUE(document);
        return document ? document->page(0)->renderToImage(72, 72) : QImage();
    };
    const QImage plain = render(QStringLiteral("plain.pdf"), false);
    const QImage effected = render(QStringLiteral("effect.pdf"), true);
    effected.save(QString::fromStdString(testing::outputPath("pdf-page-effect-bezel.png")));
    ASSERT_EQ(plain.size(), effected.size());
    EXPECT_NE(plain, effected);
    // The bezel frames the page: its corner is the monitor's casing, not the slide.
    EXPECT_GT(std::abs(brightness(mean(effected, QRect(0, 0, 20, 20))) -
                       brightness(mean(plain, QRect(0, 0, 20, 20)))),
              20);
}

class GpuFrames : public ::testing::Test {
  protected:
    GpuFrameRendering renderer{sourceShaders()};
    const QImage red = slide(QColor(200, 30, 30), QStringLiteral("Um"));
    const QImage blue = slide(QColor(30, 30, 200), QStringLiteral("Dois"));
    const std::vector<ShaderPass> chain{pass(CRTEffect::crt)};

    VideoFrameRequest transition(SlideTransition kind, float progress) const {
        VideoFrameRequest request;
        request.from = &red;
        request.to = &blue;
        request.progress = progress;
        request.transition = kind;
        request.passes = &chain;
        request.outgoingPasses = &chain;
        return request;
    }
};

TEST_F(GpuFrames, MidTransitionFramesShowBothSlides) {
    std::vector<QImage> sheet;
    for (const SlideTransition kind :
         {SlideTransition::fade, SlideTransition::interlace, SlideTransition::glitch}) {
        for (const float progress : {0.0f, 0.5f, 1.0f}) {
            const QImage frame = renderer.render(transition(kind, progress));
            ASSERT_EQ(frame.size(), QSize(1280, 720));
            sheet.push_back(frame.scaled(427, 240));
            if (kind == SlideTransition::fade && progress == 0.5f) {
                const QColor middle = mean(frame, QRect(300, 500, 200, 150));
                EXPECT_GT(middle.red(), 50) << "the outgoing slide is gone";
                EXPECT_GT(middle.blue(), 50) << "the incoming slide is missing";
            }
        }
    }
    QImage contact(427 * 3, 240 * 3, QImage::Format_RGB32);
    QPainter painter(&contact);
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        painter.drawImage(int(i % 3) * 427, int(i / 3) * 240, sheet[i]);
    }
    contact.save(QString::fromStdString(testing::outputPath("video-transitions.png")));
    const QImage start = renderer.render(transition(SlideTransition::fade, 0.0f));
    const QImage end = renderer.render(transition(SlideTransition::fade, 1.0f));
    EXPECT_GT(mean(start, QRect(300, 500, 200, 150)).red(),
              mean(start, QRect(300, 500, 200, 150)).blue());
    EXPECT_GT(mean(end, QRect(300, 500, 200, 150)).blue(),
              mean(end, QRect(300, 500, 200, 150)).red());
}

TEST_F(GpuFrames, TheEndingDimsTheHeldSlide) {
    VideoFrameRequest hold;
    hold.from = &blue;
    hold.to = &blue;
    hold.passes = &chain;
    const QImage lit = renderer.render(hold);
    hold.endingDimming = 0.8;
    hold.endingDimsBackground = true;
    hold.endingDimsContent = true;
    const QImage dimmed = renderer.render(hold);
    ASSERT_FALSE(dimmed.isNull());
    dimmed.save(QString::fromStdString(testing::outputPath("video-ending.png")));
    EXPECT_LT(brightness(mean(dimmed, QRect(300, 500, 400, 150))),
              brightness(mean(lit, QRect(300, 500, 400, 150))) * 0.6);
}

// Frames in flight come back in the order they were submitted, each the picture a lone
// render gives, also when a frame between them cannot be drawn.
TEST_F(GpuFrames, FramesInFlightComeBackInOrderAsDrawnAlone) {
    ASSERT_GE(renderer.framesInFlight(), 2);
    VideoFrameRequest hold;
    hold.passes = &chain;
    hold.from = &red;
    hold.to = &red;
    const QImage redAlone = renderer.render(hold);
    hold.from = &blue;
    hold.to = &blue;
    const QImage blueAlone = renderer.render(hold);
    const QImage empty;
    VideoFrameRequest broken = hold;
    broken.to = &empty;

    hold.from = &red;
    hold.to = &red;
    renderer.submit(hold);
    renderer.submit(broken);
    hold.from = &blue;
    hold.to = &blue;
    renderer.submit(hold);
    EXPECT_TRUE(renderer.take() == redAlone);
    EXPECT_TRUE(renderer.take().isNull());
    const QImage third = renderer.take();
    EXPECT_TRUE(third == blueAlone);
    EXPECT_TRUE(renderer.take().isNull()) << "nothing is left in flight";
}

TEST(GpuVideoExport, AWholeVideoIsWrittenThroughTheRenderer) {
    testing::Scratch scratch;
    VideoExportRequest request;
    request.source =
        QStringLiteral("# Um\n\nPrimeiro.\n\n---\n\n# Dois\n\nSegundo.\n\n---\n\n# Três\n");
    request.transition = SlideTransition::fade;
    request.secondsPerSlide = 1.0;
    request.passes = {pass(CRTEffect::crt)};
    const QString destination = scratch.path(QStringLiteral("video.mp4"));
    VideoExport::Environment environment;
    environment.renderer = [] { return std::make_unique<GpuFrameRendering>(sourceShaders()); };
    const auto started = std::chrono::steady_clock::now();
    VideoExport::run(request, destination, false, environment, CancellationToken(), {});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int frames = 3 * 30 + 2 * 9;
    std::cout << "video: " << frames << " frames in " << seconds << " s (" << frames / seconds
              << " frames/s)\n";
    EXPECT_GT(QFileInfo(destination).size(), 0);
}

}  // namespace
}  // namespace lumora
