// The MP4 video read back with ffprobe and ffmpeg, the sharing copy, and the files left
// after failures and cancellation.
#include "export/video/video_export.h"
#include "deck/deck_parser.h"
#include "engine/native_slide_timeline.h"
#include "export/video/mp4_video_writer.h"
#include "export/video/sharing_video_optimizer.h"
#include "export/video/video_error.h"
#include "package_support.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QString twoSlides = QStringLiteral("# Um\n\nPrimeiro slide.\n\n---\n\n# Dois\n\nSegundo.\n");

VideoExportRequest fadeRequest(const QString& source = twoSlides) {
    VideoExportRequest request;
    request.source = source;
    request.transition = SlideTransition::fade;
    request.secondsPerSlide = 3.0;
    request.ending.slideIndex = std::nullopt;
    return request;
}

QJsonObject probe(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                   QStringLiteral("-show_streams"), QStringLiteral("-show_format"),
                   QStringLiteral("-of"), QStringLiteral("json"), path});
    process.waitForFinished(60000);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QJsonObject videoStream(const QString& path) {
    return probe(path)[QStringLiteral("streams")].toArray().at(0).toObject();
}

bool indexFirst(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const qsizetype moov = bytes.indexOf("moov");
    const qsizetype mdat = bytes.indexOf("mdat");
    return moov >= 0 && mdat >= 0 && moov < mdat;
}

QStringList hiddenTemporaries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".lumora-*")}, QDir::Files | QDir::Hidden);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A renderer that draws the slide as it is until frame `failAt`, then cannot draw.
struct FailingRendering final : VideoFrameRendering {
    int failAt;
    int drawn = 0;
    explicit FailingRendering(int failAt) : failAt(failAt) {}
    QImage render(const VideoFrameRequest& request) override {
        return drawn++ < failAt ? *request.to : QImage();
    }
};

TEST(VideoExport, TheVideoHasThePlannedFramesTimingAndColourTags) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("Aula com espaço.mp4"));
    std::vector<double> progress;
    VideoExport::run(fadeRequest(), path, false, {}, CancellationToken(),
                     {[&](double value) { progress.push_back(value); }, {}});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    const QJsonObject stream = videoStream(path);
    EXPECT_EQ(stream[QStringLiteral("codec_name")].toString(), QStringLiteral("h264"));
    EXPECT_EQ(stream[QStringLiteral("width")].toInt(), 1280);
    EXPECT_EQ(stream[QStringLiteral("height")].toInt(), 720);
    EXPECT_EQ(stream[QStringLiteral("r_frame_rate")].toString(), QStringLiteral("30/1"));
    EXPECT_EQ(stream[QStringLiteral("pix_fmt")].toString(), QStringLiteral("yuv420p"));
    EXPECT_EQ(stream[QStringLiteral("color_space")].toString(), QStringLiteral("bt709"));
    EXPECT_EQ(stream[QStringLiteral("color_range")].toString(), QStringLiteral("tv"));
    EXPECT_EQ(stream[QStringLiteral("nb_read_frames")].toString(), QStringLiteral("189"));
    EXPECT_NEAR(stream[QStringLiteral("duration")].toString().toDouble(), 6.3, 1e-6);
    EXPECT_TRUE(indexFirst(path));
    EXPECT_TRUE(hiddenTemporaries(scratch.path()).isEmpty());

    // A hold frame of the first slide decodes close to the slide's own image.
    const QString still = QString::fromStdString(testing::outputPath("hold-frame.png"));
    QFile::remove(still);
    QProcess::execute(QStringLiteral("ffmpeg"),
                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                       QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,45)"),
                       QStringLiteral("-frames:v"), QStringLiteral("1"), still});
    const QImage decoded = QImage(still).convertToFormat(QImage::Format_RGB888);
    const std::shared_ptr<Deck> deck = DeckParser::parse(twoSlides);
    const QImage slide =
        NativeSlideRenderer()
            .render(*deck, 0, {}, {}, nullptr, nullptr, 1280, NativeSlideRenderer::Layer::composite,
                    NativeSlideRenderer::Screen{true, true, false})
            .image.convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(decoded.size(), slide.size());
    double total = 0;
    for (int y = 0; y < slide.height(); ++y) {
        const uchar* a = decoded.constScanLine(y);
        const uchar* b = slide.constScanLine(y);
        for (int x = 0; x < slide.width() * 3; ++x) {
            total += std::abs(int(a[x]) - int(b[x]));
        }
    }
    EXPECT_LT(total / (slide.width() * slide.height() * 3.0), 2.0);
}

TEST(VideoExport, FailureOrCancelMidExportLeavesTheOldFileByteIdentical) {
    testing::Scratch scratch;
    const QString path = scratch.write(QStringLiteral("old.mp4"), "the old video");
    VideoExport::Environment failing;
    failing.renderer = [] { return std::make_unique<FailingRendering>(40); };
    try {
        VideoExport::run(fadeRequest(), path, false, failing, CancellationToken(), {});
        ADD_FAILURE() << "a video missing frames was reported as written";
    } catch (const VideoError& error) {
        EXPECT_STREQ(error.what(), "Não foi possível gravar o vídeo.");
    }
    EXPECT_EQ(contents(path), "the old video");
    EXPECT_TRUE(hiddenTemporaries(scratch.path()).isEmpty());

    CancellationSource cancellation;
    VideoExport::Reporter reporter;
    reporter.progress = [&](double value) {
        if (value > 0.3) {
            cancellation.cancel();
        }
    };
    EXPECT_THROW(VideoExport::run(fadeRequest(), path, false, {}, cancellation.token(), reporter),
                 CancellationError);
    EXPECT_EQ(contents(path), "the old video");
    EXPECT_TRUE(hiddenTemporaries(scratch.path()).isEmpty());

    try {
        VideoExport::run(fadeRequest(QStringLiteral("---\n\n---\n")), path, false, {},
                         CancellationToken(), {});
        ADD_FAILURE() << "an all-blank deck exported";
    } catch (const VideoError& error) {
        EXPECT_STREQ(error.what(), "A apresentação não tem slides para exportar.");
    }
}

TEST(VideoExport, TheEndingStopsAfterItsFirstFrameAndProgressJumpsToOne) {
    testing::Scratch scratch;
    const QString path = scratch.path(QStringLiteral("fim.mp4"));
    VideoExportRequest request =
        fadeRequest(QStringLiteral("# Um\n\n---\n\n[.build-lists: true]\n\n- a\n- b\n- c\n"));
    request.secondsPerSlide = 0.5;
    request.ending.slideIndex = 1;
    request.ending.transition = SlideTransition::fade;
    request.ending.duration = 0.5;
    std::vector<double> progress;
    VideoExport::run(request, path, false, {}, CancellationToken(),
                     {[&](double value) { progress.push_back(value); }, {}});
    // 15 held + 15 into the ending slide + its first frame's 15 held; its build steps are left.
    EXPECT_EQ(videoStream(path)[QStringLiteral("nb_read_frames")].toString(), QStringLiteral("45"));
    ASSERT_GE(progress.size(), 2u);
    EXPECT_LT(progress[progress.size() - 2], 1.0);
    EXPECT_EQ(progress.back(), 1.0);
}

TEST(SharingVideoOptimizer, TheEncoderIsFoundOnlyOnTheSearchPath) {
    testing::Scratch scratch;
    QDir(scratch.path()).mkpath(QStringLiteral("a"));
    scratch.write(QStringLiteral("b/ffmpeg"), "#!/bin/sh\nexit 0\n");  // not executable
    const QString found = scratch.write(QStringLiteral("c/ffmpeg"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(found, QFile::permissions(found) | QFileDevice::ExeOwner);
    const QString path =
        QStringLiteral(":%1::%2:%3:")
            .arg(scratch.path(QStringLiteral("a")), scratch.path(QStringLiteral("b")),
                 scratch.path(QStringLiteral("c")));
    EXPECT_EQ(SharingVideoOptimizer::executableURL(path), found);
    // Unset: only the three fixed folders.
    const std::optional<QString> fixed = SharingVideoOptimizer::executableURL(std::nullopt);
    if (fixed) {
        const QString folder = QFileInfo(*fixed).path();
        EXPECT_TRUE(folder == u"/opt/homebrew/bin" || folder == u"/usr/local/bin" ||
                    folder == u"/usr/bin")
            << fixed->toStdString();
    }
    EXPECT_EQ(SharingVideoOptimizer::arguments(QStringLiteral("/tmp/a b.mp4"),
                                               QStringLiteral("/tmp/c d.mp4")),
              QStringList({"-hide_banner", "-loglevel", "error",
                           "-nostdin",     "-y",        "-i",
                           "/tmp/a b.mp4", "-vf",       "scale=800:-2,setpts=0.5*PTS,fps=30",
                           "-c:v",         "libx264",   "-crf",
                           "24",           "-b:v",      "1M",
                           "-pix_fmt",     "yuv420p",   "-c:a",
                           "aac",          "-movflags", "+faststart",
                           "/tmp/c d.mp4"}));
}

TEST(SharingVideoOptimizer, EncoderFailuresKeepTheOldFileAndCancelTerminatesIt) {
    testing::Scratch scratch;
    const QString path = scratch.write(QStringLiteral("out/old.mp4"), "the old video");
    const QString folder = scratch.path(QStringLiteral("out"));
    VideoExportRequest request = fadeRequest();
    request.secondsPerSlide = 0.2;

    VideoExport::Environment missing;
    missing.findEncoder = [] { return std::nullopt; };
    int frames = 0;
    try {
        VideoExport::run(request, path, true, missing, CancellationToken(),
                         {[&](double) { ++frames; }, {}});
        ADD_FAILURE();
    } catch (const SharingVideoOptimizer::Failure& failure) {
        EXPECT_STREQ(failure.what(), "Para otimizar o vídeo, instale o ffmpeg e tente novamente.");
    }
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(hiddenTemporaries(folder).isEmpty());

    const QString failingEncoder =
        scratch.write(QStringLiteral("bin/ffmpeg"), "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(failingEncoder,
                          QFile::permissions(failingEncoder) | QFileDevice::ExeOwner);
    VideoExport::Environment failing;
    failing.searchPath = scratch.path(QStringLiteral("bin"));
    std::vector<bool> optimizing;
    try {
        VideoExport::run(request, path, true, failing, CancellationToken(),
                         {{}, [&](bool value) { optimizing.push_back(value); }});
        ADD_FAILURE();
    } catch (const SharingVideoOptimizer::Failure& failure) {
        EXPECT_STREQ(failure.what(), "Não foi possível otimizar o vídeo com ffmpeg (código 1).");
    }
    EXPECT_EQ(optimizing, std::vector<bool>({true, false}));
    EXPECT_EQ(contents(path), "the old video");
    EXPECT_TRUE(hiddenTemporaries(folder).isEmpty());

    const QString slowEncoder =
        scratch.write(QStringLiteral("slow/ffmpeg"), "#!/bin/sh\nsleep 30\n");
    QFile::setPermissions(slowEncoder, QFile::permissions(slowEncoder) | QFileDevice::ExeOwner);
    CancellationSource cancellation;
    VideoExport::Environment slow;
    slow.searchPath = scratch.path(QStringLiteral("slow"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(VideoExport::run(request, path, true, slow, cancellation.token(),
                                  {{},
                                   [&](bool value) {
                                       if (value) {
                                           cancellation.cancel();
                                       }
                                   }}),
                 CancellationError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(contents(path), "the old video");
    EXPECT_TRUE(hiddenTemporaries(folder).isEmpty());
}

TEST(SharingVideoOptimizer, TheSharingCopyIsSmallerFasterAndIndexedFirst) {
    testing::Scratch scratch;
    const QString path = scratch.write(QStringLiteral("old.mp4"), "the old video");
    VideoExport::Environment environment;
    environment.searchPath = qEnvironmentVariable("PATH");
    if (!SharingVideoOptimizer::executableURL(environment.searchPath)) {
        GTEST_SKIP() << "no ffmpeg on this machine";
    }
    VideoExport::run(fadeRequest(), path, true, environment, CancellationToken(), {});
    const QJsonObject stream = videoStream(path);
    EXPECT_EQ(stream[QStringLiteral("width")].toInt(), 800);
    EXPECT_EQ(stream[QStringLiteral("height")].toInt(), 450);
    EXPECT_NEAR(probe(path)[QStringLiteral("format")]
                    .toObject()[QStringLiteral("duration")]
                    .toString()
                    .toDouble(),
                3.15, 0.05);
    EXPECT_TRUE(indexFirst(path));
    EXPECT_TRUE(hiddenTemporaries(scratch.path()).isEmpty());
}

}  // namespace
}  // namespace lumora
