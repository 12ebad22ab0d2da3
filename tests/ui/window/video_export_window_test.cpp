// The video exported from the document window while its stage keeps drawing a moving screen
// look: every decoded frame is the whole picture. A frame drawn at another size than the
// video's shows the picture shrunk into a corner with black beside and below it, so no frame
// may have its right or bottom band far darker than both of its neighbours. A frame from the
// middle of the video and the first broken frame, if any, go to the output.
#include "document/session/document_session.h"
#include "export/save_panel.h"
#include "export/video/video_export_service.h"
#include "look/crt_effect.h"
#include "look/crt_effect_setting.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/window/window_support.h"
#include "ui/stage/crt_slide_view.h"
#include "ui/stage/slide_stage.h"
#include "ui/window/preview_column.h"
#include "ui/window/window_toolbar.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lumora {
namespace {

using testing::waitUntil;

// Frames are compared at this reduced size: enough for bands, quick to decode.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

// The mean grey of the right and bottom sixth of one frame.
struct Bands {
    double right = 0;
    double bottom = 0;
};

// Every frame of the video as grey bands; none when ffmpeg cannot decode it.
std::vector<Bands> decodeBands(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
         QStringLiteral("-vf"), QStringLiteral("scale=%1:%2:flags=area").arg(kWidth).arg(kHeight),
         QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
         QStringLiteral("gray"), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitCode() != 0) {
        return {};
    }
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    const qsizetype frameBytes = qsizetype(kWidth) * kHeight;
    std::vector<Bands> frames;
    for (qsizetype start = 0; start + frameBytes <= bytes.size(); start += frameBytes) {
        const auto* grey = reinterpret_cast<const uchar*>(bytes.constData() + start);
        Bands bands;
        const int bandWidth = kWidth / 6;
        const int bandHeight = kHeight / 6;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = kWidth - bandWidth; x < kWidth; ++x) {
                bands.right += grey[y * kWidth + x];
            }
        }
        for (int y = kHeight - bandHeight; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bands.bottom += grey[y * kWidth + x];
            }
        }
        bands.right /= double(bandWidth) * kHeight;
        bands.bottom /= double(bandHeight) * kWidth;
        frames.push_back(bands);
    }
    return frames;
}

// Whether `value` is far darker than both neighbours (which show something in that band).
bool breaksFrom(double value, double before, double after) {
    const double neighbours = std::min(before, after);
    return neighbours > 4.0 && value < 0.6 * neighbours;
}

// Frame `index` of the video, full size, as a PNG in the output.
void saveFrame(const QString& video, int index, const std::string& name) {
    const QString png = QString::fromStdString(testing::outputPath(name));
    QFile::remove(png);
    QProcess::execute(QStringLiteral("ffmpeg"),
                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), video,
                       QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1)").arg(index),
                       QStringLiteral("-frames:v"), QStringLiteral("1"), png});
}

QAction* menuEntry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text().startsWith(text)) {
            return action;
        }
    }
    return nullptr;
}

TEST(VideoExportWindow, EveryFrameIsWholeWhileTheStageDrawsAMovingLook) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        GTEST_SKIP() << "no ffmpeg on this machine";
    }
    testing::useAppStyle();
    testing::MotionSetting motion(false);
    testing::ControllerFixture fixture;
    // Three short slides on the amber look, joined by the glitch transition.
    const QString deck = fixture.scratch.write(
        QStringLiteral("aula.md"),
        QStringLiteral(
            "---\naccent: #FFB000\nslide-transition: glitch\n---\n\n"
            "@background #7A5A18\n\n# Fotossíntese\n\nA planta transforma luz em energia\n\n"
            "---\n\n@background #7A5A18\n\n## Etapas\n\n- Luz\n- Água\n- Gás carbônico\n\n"
            "---\n\n@background #7A5A18\n\n## Resumo\n\nLuz + água + CO2 = glicose\n")
            .toUtf8());
    fixture.chooser.opens.push_back(deck);
    fixture.controller->openDocument();
    ASSERT_EQ(fixture.controller->windows().size(), 1u);
    DocumentWindow& window = *fixture.controller->windows().front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DocumentSession& session = window.session();
    session.setVideoSecondsPerSlide(1.0);
    // A large window, whose stage shows the slide at its own pixel size as a big screen
    // does: the stage then draws its look through the same passes as the video.
    window.resize(1800, 1000);
    SlideStage& stage = *window.previewColumn()->stage();
    ASSERT_TRUE(waitUntil([&] { return stage.shownImage().size() == stage.size(); }, 15'000))
        << stage.width() << " × " << stage.height();

    // A moving look on the stage: it keeps drawing while the video is made.
    session.effects().add(CRTEffect::betterCrt);
    session.effects().setMotion(true);
    ASSERT_TRUE(waitUntil(
        [&] { return stage.overlay() != nullptr && stage.overlay()->isAnimating(); }, 15'000));

    // "Exportar vídeo…" from the window's export menu.
    const QString video = fixture.scratch.path(QStringLiteral("aula.mp4"));
    fixture.chooser.exports.push_back(SaveChoice{video, false});
    QMenu* exports = window.toolbar()->exportButton()->menu();
    ASSERT_NE(exports, nullptr);
    QAction* exportVideo = menuEntry(*exports, QStringLiteral("Exportar vídeo"));
    ASSERT_NE(exportVideo, nullptr);
    exportVideo->trigger();
    VideoExportService& exporter = window.videoExporter();
    // The stage draws as often as it can while the video is made.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (stage.overlay() != nullptr) {
                stage.overlay()->repaint();
            }
            return !exporter.isExporting();
        },
        300'000));
    ASSERT_EQ(exporter.exportedURL(), std::optional<QString>(video))
        << exporter.error().value_or(QString()).toStdString();
    EXPECT_TRUE(stage.overlay() != nullptr && stage.overlay()->isAnimating());

    const std::vector<Bands> frames = decodeBands(video);
    ASSERT_GT(frames.size(), 60u);
    // The first and the last frame have one neighbour each.
    std::vector<int> broken;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Bands& before = frames[i > 0 ? i - 1 : i + 1];
        const Bands& after = frames[i + 1 < frames.size() ? i + 1 : i - 1];
        if (breaksFrom(frames[i].right, before.right, after.right) ||
            breaksFrom(frames[i].bottom, before.bottom, after.bottom)) {
            broken.push_back(int(i));
        }
    }
    saveFrame(video, int(frames.size() / 2), "video-frame.png");
    QFile::remove(QString::fromStdString(testing::outputPath("video-frame-broken.png")));
    if (!broken.empty()) {
        saveFrame(video, broken.front(), "video-frame-broken.png");
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << frames.size()
                                << " frames break from their neighbours, the first is "
                                << broken.front();
}

}  // namespace
}  // namespace lumora
