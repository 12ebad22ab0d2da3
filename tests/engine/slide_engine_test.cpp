// The slide engine: when it draws (debounce, immediate navigation and screen changes, width
// changes), what it publishes (frame, layers, report, errors), snapshots, measuring, and a
// GIF slide kept moving by the refresh loop.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_media_coordinator.h"
#include "engine/native_slide_engine.h"
#include "tests/support/event_wait.h"
#include "tests/support/gif_builder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;
using Mode = NativeSlideTimeline::Mode;
using testing::HTTPAnswer;

const QString kDeck = QStringLiteral("# Capa\n\n---\n\n## Segundo\n\n- um\n- dois\n");

// Counts the engine's draws and notes when each ended.
struct DrawLog {
    explicit DrawLog(NativeSlideEngine& engine) {
        clock.start();
        engine.onRendered = [this] { times.push_back(clock.elapsed()); };
    }
    QElapsedTimer clock;
    std::vector<qint64> times;
};

void showDeck(NativeSlideEngine& engine, const QString& markdown,
              std::optional<QUrl> directory = std::nullopt) {
    engine.update(DeckParser::parse(markdown), markdown, directory);
}

// A long debounce tells debounced draws from immediate ones even on a busy machine.
TEST(NativeSlideEngine, EditsAreDebouncedAndNavigationIsImmediate) {
    constexpr int debounce = 1000;
    NativeSlideEngine engine(Mode::preview, {debounce, 15'000});
    EXPECT_EQ(engine.report().title, QStringLiteral("Lumora"));
    DrawLog log(engine);
    showDeck(engine, kDeck);
    runEvents(100);
    showDeck(engine, kDeck + QStringLiteral("\nMais.\n"));
    const qint64 secondEdit = log.clock.elapsed();
    ASSERT_TRUE(waitUntil([&] { return !log.times.empty(); }));
    runEvents(300);
    ASSERT_EQ(log.times.size(), 1u);
    // The debounce runs on a coarse timer, which may fire up to 5% early.
    EXPECT_GE(log.times[0] - secondEdit, debounce * 95 / 100 - 10);
    EXPECT_TRUE(engine.isReady());
    EXPECT_EQ(engine.report().title, QStringLiteral("Capa"));
    ASSERT_TRUE(engine.current());
    EXPECT_EQ(engine.current()->image.width(), 1280);
    EXPECT_EQ(engine.report().slides.at(0).fit, 1.0);

    // An edit followed by a screen change: one draw, at once.
    const std::size_t before = log.times.size();
    showDeck(engine, kDeck + QStringLiteral("\nOutra.\n"));
    const qint64 changed = log.clock.elapsed();
    engine.setScreen({true, false, false});
    ASSERT_TRUE(waitUntil([&] { return log.times.size() > before; }));
    EXPECT_LT(log.times.back() - changed, debounce - 100);
    runEvents(debounce + 200);
    EXPECT_EQ(log.times.size(), before + 1);

    // Moving to the frame shown does nothing; another slide draws at once.
    std::vector<qsizetype> selected;
    engine.onSelection = [&](qsizetype index, qsizetype) { selected.push_back(index); };
    engine.move(engine.frame());
    const qint64 moved = log.clock.elapsed();
    engine.move({1, 0});
    ASSERT_TRUE(waitUntil([&] { return log.times.size() == before + 2; }));
    EXPECT_LT(log.times.back() - moved, debounce - 100);
    EXPECT_EQ(selected, std::vector<qsizetype>{1});
    EXPECT_EQ(engine.current()->slide, (SlideFrame{1, 0}));
}

// An image whose server never answers delays only its own slide: the next slide draws at once.
TEST(NativeSlideEngine, ASilentImageServerHoldsOnlyItsOwnSlide) {
    testing::LoopbackHTTPServer server;
    HTTPAnswer silent;
    silent.silent = true;
    server.answer("/stuck.png", silent);
    NativeSlideEngine engine(Mode::preview, {20, 15'000});
    showDeck(engine,
             QStringLiteral("![](%1)\n\n---\n\n# Dois\n").arg(server.url("/stuck.png").toString()));
    ASSERT_TRUE(waitUntil([&] { return server.hits("/stuck.png") == 1; }));
    engine.move({1, 0});
    ASSERT_TRUE(waitUntil([&] {
        return engine.current() && engine.current()->slide == SlideFrame{1, 0};
    }));
}

TEST(NativeSlideEngine, UnchangedUpdatesDrawNothing) {
    NativeSlideEngine engine(Mode::preview);
    DrawLog log(engine);
    const auto deck = DeckParser::parse(kDeck);
    engine.update(deck, kDeck, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return log.times.size() == 1; }));
    engine.update(deck, kDeck, std::nullopt);
    runEvents(300);
    EXPECT_EQ(log.times.size(), 1u);
    engine.update(DeckParser::parse(kDeck), kDeck, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return log.times.size() == 2; }));
}

TEST(NativeSlideEngine, WidthsAndLayers) {
    NativeSlideEngine engine(Mode::preview);
    DrawLog log(engine);
    showDeck(engine, kDeck);
    ASSERT_TRUE(waitUntil([&] { return log.times.size() == 1; }));
    EXPECT_FALSE(engine.current()->layers);

    engine.setPixels(1280.9);
    engine.setPixels(NAN);
    engine.setPixels(INFINITY);
    runEvents(300);
    EXPECT_EQ(log.times.size(), 1u);
    EXPECT_EQ(engine.pixels(), 1280.9);

    engine.setNeedsLayers(true);
    ASSERT_TRUE(waitUntil([&] { return log.times.size() == 2; }));
    EXPECT_EQ(engine.current()->image.width(), 1281);
    ASSERT_TRUE(engine.current()->layers);
    EXPECT_EQ(engine.current()->layers->background.width(), 1281);
    EXPECT_EQ(engine.current()->layers->foreground.width(), 1281);

    const struct {
        double pixels;
        int width;
    } widths[] = {{0, 1}, {-5, 1}, {9000, 8192}, {639.5, 640}};
    for (const auto& w : widths) {
        const std::size_t before = log.times.size();
        engine.setPixels(w.pixels);
        ASSERT_TRUE(waitUntil([&] { return log.times.size() > before; })) << w.pixels;
        EXPECT_EQ(engine.current()->image.width(), w.width) << w.pixels;
    }
}

TEST(NativeSlideEngine, EmptyDeckAndSnapshots) {
    NativeSlideEngine engine(Mode::preview);
    showDeck(engine, QString());
    ASSERT_TRUE(waitUntil([&] { return engine.isReady(); }));
    EXPECT_FALSE(engine.current());
    EXPECT_EQ(engine.frame(), (SlideFrame{0, 0}));

    std::optional<NativeSlideEngine::Snapshot> shot;
    engine.snapshot(std::nullopt, 1280, NativeSlideEngine::Layer::composite,
                    [&](NativeSlideEngine::Snapshot result) { shot = result; });
    ASSERT_TRUE(waitUntil([&] { return shot.has_value(); }));
    try {
        std::rethrow_exception(shot->error);
        FAIL();
    } catch (const NativeSlideEngineError& error) {
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(QString(NativeSlideEngineError::domain),
                  QStringLiteral("Lumora.NativeSlideEngine"));
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("O slide 1 não existe."));
    }

    showDeck(engine, kDeck);
    shot.reset();
    engine.snapshot(SlideFrame{1, 0}, 640, NativeSlideEngine::Layer::composite,
                    [&](NativeSlideEngine::Snapshot result) { shot = result; });
    ASSERT_TRUE(waitUntil([&] { return shot.has_value(); }));
    EXPECT_FALSE(shot->error);
    EXPECT_EQ(shot->image.width(), 640);
}

TEST(NativeSlideEngine, MeasurementsFollowTheSlideCount) {
    NativeSlideEngine engine(Mode::preview);
    showDeck(engine, kDeck);
    const RenderReport& measured = engine.measureAll();
    ASSERT_EQ(measured.slides.size(), 2u);
    EXPECT_TRUE(measured.slides[1].fit);
    const RenderReport again = engine.measureAll();
    EXPECT_EQ(again.slides, measured.slides);
    // Same slide count: the measurements stay; another count drops them.
    showDeck(engine, kDeck + QStringLiteral("\nMais texto.\n"));
    EXPECT_TRUE(engine.report().slides[1].fit);
    showDeck(engine, kDeck + QStringLiteral("\n---\n\n# Terceiro\n"));
    EXPECT_FALSE(engine.report().slides[1].fit);
    EXPECT_EQ(engine.report().slides.size(), 3u);
}

// The words after a background image's path are its modifiers: the picture is loaded by
// the path alone, and only a picture that is missing is reported, by that path.
TEST(NativeSlideEngine, ABackgroundImageIsLoadedByItsPathWithoutItsModifiers) {
    QTemporaryDir folder;
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("arte.png"))));
    const struct {
        const char* directive;
        bool found;
    } cases[] = {{"arte.png fit", true}, {"arte.png   fill", true}, {"falta.png fit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directive);
        NativeSlideEngine engine(Mode::preview);
        DrawLog log(engine);
        showDeck(engine,
                 QStringLiteral("[.background-image: %1]\n\n# Capa\n")
                     .arg(QString::fromUtf8(c.directive)),
                 QUrl::fromLocalFile(folder.path()));
        ASSERT_TRUE(waitUntil([&] { return !log.times.empty(); }));
        const QStringList& warnings = engine.current()->warnings;
        const QImage& frame = engine.current()->image;
        frame.save(QString::fromStdString(testing::outputPath(
            std::string("fundo-") + (c.found ? "achado" : "faltando") + ".png")));
        // The slide's shade darkens the picture towards the text; at the right edge it shows.
        const QColor edge = frame.pixelColor(frame.width() - 4, frame.height() / 2);
        EXPECT_EQ(edge.red() > 80 && edge.red() > 3 * edge.green(), c.found);
        if (c.found) {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(warnings.contains(QStringLiteral("Imagem não encontrada: falta.png.")))
                << warnings.join(u'|').toStdString();
            EXPECT_TRUE(warnings.filter(QStringLiteral("fit")).isEmpty())
                << warnings.join(u'|').toStdString();
            // One warning for the one missing picture.
            EXPECT_EQ(warnings.filter(QStringLiteral("falta.png")).size(), 1)
                << warnings.join(u'|').toStdString();
        }
    }
}

TEST(NativeSlideEngine, AnimatedGIFKeepsTheSlideMoving) {
    QTemporaryDir folder;
    testing::GIFPlan plan{64, 64};
    plan.loop = 0;
    for (int i = 0; i < 4; ++i) {
        testing::GIFFramePlan frame{0, 0, 64, 64};
        frame.fill = std::uint8_t(i);
        frame.delayCentiseconds = 5;
        plan.frames.push_back(frame);
    }
    QFile gif(folder.filePath(QStringLiteral("anim.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(testing::buildGIF(plan));
    gif.close();

    NativeSlideEngine engine(Mode::preview);
    DrawLog log(engine);
    showDeck(engine, QStringLiteral("## GIF\n\n![](anim.gif)\n"),
             QUrl::fromLocalFile(folder.path()));
    ASSERT_TRUE(waitUntil([&] { return !log.times.empty(); }));
    EXPECT_TRUE(engine.isPlayingMedia());
    EXPECT_TRUE(engine.media().hasAnimations());
    ASSERT_TRUE(waitUntil([&] { return log.times.size() >= 4; }, 3000));
    EXPECT_TRUE(engine.current()->warnings.isEmpty())
        << engine.current()->warnings.join(u'|').toStdString();

    engine.toggleMedia();
    EXPECT_FALSE(engine.isPlayingMedia());
    // A refresh already under way may still land.
    runEvents(300);
    const std::size_t paused = log.times.size();
    runEvents(300);
    EXPECT_EQ(log.times.size(), paused);
    engine.stopMedia();
    EXPECT_FALSE(engine.isPlayingMedia());
}

}  // namespace
}  // namespace lumora
