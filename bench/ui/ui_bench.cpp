// The appearance pane's responsiveness: how many knob drag steps per second reach the look
// (and so the stage, which redraws from the same setting), and the longest the event loop
// waits while the preset thumbnails are being made.
#include "tests/document/session_support.h"
#include "ui/controls/parameter_knob.h"
#include "ui/panes/appearance/appearance_pane.h"
#include "ui/panes/appearance/effect_thumbnails.h"
#include "ui/panes/appearance/presentation_behaviour.h"
#include "ui/panes/appearance/screen_controls.h"
#include "ui/panes/appearance/store_thumbnails.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace lumora::ui {
namespace {

using lumora::testing::SessionFixture;

std::vector<ShaderPass> crtChain() {
    std::vector<ShaderPass> chain(1);
    chain[0].id = QUuid::createUuid();
    chain[0].effect = CRTEffect::crt;
    return chain;
}

// One drag across the curvature knob's range: every step changes the session's setting,
// the pane refreshes from it and the knob repaints, as the stage does when it is attached.
void BM_KnobDragStepsPerSecond(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(QStringLiteral("# A\n\nUm slide.\n"));
    fixture.session->effects().setChain(crtChain());
    AppearancePane pane(*fixture.session);
    pane.resize(560, 900);
    pane.show();
    QApplication::processEvents();
    ParameterKnob* knob = pane.screen()->curvatureKnob();
    QWidget* dial = knob->findChild<QWidget*>(QStringLiteral("dial"));
    const QPoint centre = dial->rect().center();
    std::int64_t steps = 0;
    int stageUpdates = 0;
    const auto listener = fixture.session->effects().registrar().addListener(
        [&stageUpdates](int) { ++stageUpdates; });
    for (auto _ : state) {
        // From the start value (0.41) down to 0 and up to 1: the whole range.
        QTest::mousePress(dial, Qt::LeftButton, {}, centre);
        for (int x = -80; x <= 110; x += 2) {
            QTest::mouseMove(dial, centre + QPoint(x, 0));
            QApplication::processEvents();
            knob->repaint();
            ++steps;
        }
        QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(110, 0));
        QApplication::processEvents();
    }
    fixture.session->effects().registrar().removeListener(listener);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["look changes"] = stageUpdates;
}
BENCHMARK(BM_KnobDragStepsPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// Makes each thumbnail as a small CPU drawing, answering on the next turn of the loop as a
// GPU store does.
struct DrawnThumbnails final : EffectThumbnails {
    std::uint64_t gen = 0;
    std::size_t answered = 0;
    void useExampleSlide() override {}
    void previews(const QString&, const QString&,
                  std::function<void(std::map<CRTEffect, QImage>)> done) override {
        QTimer::singleShot(0, [done] { done({}); });
    }
    void preview(const std::vector<ShaderPass>&, const QString& foreground, const QString&,
                 const std::optional<ThumbnailBezel>&,
                 std::function<void(std::optional<QImage>)> done) override {
        QTimer::singleShot(0, [this, done, foreground] {
            ++answered;
            QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.setBrush(QColor(foreground));
            painter.drawRoundedRect(QRectF(20, 20, 280, 140), 12, 12);
            painter.end();
            done(image);
        });
    }
    std::uint64_t generation() const override { return gen; }
};

void BM_PreviewKey(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(QStringLiteral("# A\n"));
    AppearancePane pane(*fixture.session);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane.previewKey());
    }
}
BENCHMARK(BM_PreviewKey)->Unit(benchmark::kMicrosecond);

// One refresh of every section and one full repaint of the pane.
void BM_PaneRefreshAndPaint(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(QStringLiteral("# A\n"));
    fixture.session->effects().setChain(crtChain());
    AppearancePane pane(*fixture.session);
    pane.resize(560, 900);
    pane.show();
    QApplication::processEvents();
    for (auto _ : state) {
        pane.refresh();
        pane.widget()->repaint();
    }
}
BENCHMARK(BM_PaneRefreshAndPaint)->Unit(benchmark::kMillisecond);

void BM_LongestStallWhileThumbnailsRender(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(QStringLiteral("# A\n"));
    AppearancePane pane(*fixture.session);
    pane.resize(560, 900);
    pane.show();
    DrawnThumbnails thumbnails;
    double longest = 0;
    for (auto _ : state) {
        ++thumbnails.gen;
        thumbnails.answered = 0;
        pane.setThumbnailSource(&thumbnails);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        const std::size_t looks = AppearancePreset::builtIn().size();
        while (thumbnails.answered < looks && clock.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            const qint64 now = clock.elapsed();
            longest = std::max(longest, static_cast<double>(now - last));
            last = now;
        }
    }
    state.counters["longest stall ms"] = longest;
}
BENCHMARK(BM_LongestStallWhileThumbnailsRender)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same wait with the program's own source: the GPU preview store on its thread, drawing
// every effect and every look afresh (an empty cache and no packaged pictures). Run under
// X with OpenGL (QT_QPA_PLATFORM=xcb under xvfb-run); offscreen there is no GPU and the
// store answers at once with nothing.
void BM_LongestStallWhileTheGpuStoreRenders(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(QStringLiteral("# A\n"));
    AppearancePane pane(*fixture.session);
    pane.resize(560, 900);
    pane.show();
    double longest = 0;
    double seconds = 0;
    for (auto _ : state) {
        QTemporaryDir cache;
        StoreThumbnails store({.cacheFolder = cache.filePath(QStringLiteral("cache")),
                               .packagedFolder = cache.filePath(QStringLiteral("none"))});
        pane.setThumbnailSource(&store);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        const std::size_t looks = AppearancePreset::builtIn().size();
        while (pane.presetPreviews().size() < looks && clock.elapsed() < 300'000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            const qint64 now = clock.elapsed();
            longest = std::max(longest, static_cast<double>(now - last));
            last = now;
        }
        seconds = std::max(seconds, static_cast<double>(clock.elapsed()) / 1000.0);
        pane.setThumbnailSource(nullptr);
    }
    state.counters["longest stall ms"] = longest;
    state.counters["all pictures s"] = seconds;
}
BENCHMARK(BM_LongestStallWhileTheGpuStoreRenders)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
}  // namespace lumora::ui
