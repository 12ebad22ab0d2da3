// Videos on slides, played on Qt Multimedia's FFmpeg backend from tiny fixture clips: a
// player's preparation, readiness, failures, supersession and ends, and the coordinator's
// players, warnings and pictures. No sound device is needed.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_media_coordinator.h"
#include "engine/native_media_playback.h"
#include "engine/native_slide_engine.h"
#include "tests/support/event_wait.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::waitUntil;
using Error = NativeMediaPlayback::Error;
using State = NativeMediaPlayback::State;

class MediaPlaybackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { NativeMediaPlayback::chooseBackend(); }

    static NativeMediaSource video(const std::string& fixture) {
        return {
            NativeMediaSource::Kind::video,
            NativeMediaSource::Local{
                QUrl::fromLocalFile(QString::fromStdString(testing::fixturePath(fixture))), {}}};
    }
    static std::optional<QUrl> fixtures() {
        return QUrl::fromLocalFile(QString::fromStdString(testing::fixturePath("")));
    }

    // Prepares and waits for the outcome.
    static NativeMediaPlayback::Result prepared(NativeMediaPlayback& playback,
                                                const NativeMediaSource& source,
                                                NativeMediaPlayback::Policy policy = {}) {
        std::optional<NativeMediaPlayback::Result> outcome;
        playback.prepare(source, policy, [&](NativeMediaPlayback::Result r) { outcome = r; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20'000));
        return outcome.value_or(Error{});
    }
};

TEST_F(MediaPlaybackTest, PreparesAClipWithoutPlayingIt) {
    NativeMediaPlayback playback;
    EXPECT_EQ(playback.state(), State::idle());
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_FALSE(playback.currentPixelBuffer().isValid());

    ASSERT_EQ(prepared(playback, video("clip.mp4")), std::nullopt);
    ASSERT_EQ(playback.state().stateCase, State::Case::ready);
    EXPECT_NEAR(playback.state().duration, 2.0, 0.1);
    testing::runEvents(200);
    EXPECT_FALSE(playback.isPlaying());
    playback.play();
    EXPECT_TRUE(waitUntil([&] { return playback.currentPixelBuffer().isValid(); }));
    EXPECT_TRUE(playback.isPlaying());
    playback.pause();
    EXPECT_FALSE(playback.isPlaying());
}

TEST_F(MediaPlaybackTest, RefusesWhatItCannotPlay) {
    NativeMediaPlayback playback;
    const NativeMediaSource image{NativeMediaSource::Kind::image,
                                  NativeMediaSource::Local{QUrl::fromLocalFile("/a.png"), {}}};
    const auto refused = prepared(playback, image);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorCase, Error::Case::unsupportedMedia);
    EXPECT_EQ(refused->kind, NativeMediaSource::Kind::image);
    EXPECT_EQ(playback.state(), State::failed(*refused));

    const NativeMediaSource embedded{NativeMediaSource::Kind::video,
                                     NativeMediaSource::Data{QStringLiteral("video/mp4"), "x"}};
    EXPECT_EQ(prepared(playback, embedded)->errorCase, Error::Case::unsupportedLocation);

    const auto broken = prepared(playback, video("broken.mp4"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->errorCase, Error::Case::notPlayable);
    EXPECT_EQ(playback.state().stateCase, State::Case::failed);
}

TEST_F(MediaPlaybackTest, SupersededAndAbandonedPreparationsAreCancelled) {
    NativeMediaPlayback playback;
    std::optional<NativeMediaPlayback::Result> first;
    playback.prepare(video("clip.mp4"), {}, [&](auto result) { first = result; });
    const auto second = prepared(playback, video("short.mp4"));
    ASSERT_TRUE(first && *first);
    EXPECT_EQ((*first)->errorCase, Error::Case::cancelled);
    EXPECT_EQ(second, std::nullopt);
    EXPECT_NEAR(playback.state().duration, 0.4, 0.1);

    std::optional<NativeMediaPlayback::Result> left;
    playback.prepare(video("clip.mp4"), {}, [&](auto result) { left = result; });
    playback.leaveSlide(true);
    EXPECT_EQ(playback.state(), State::idle());
    ASSERT_TRUE(waitUntil([&] { return left.has_value(); }));
    EXPECT_EQ((*left)->errorCase, Error::Case::cancelled);
}

TEST_F(MediaPlaybackTest, RemoteClipsAndServersThatNeverAnswer) {
    testing::LoopbackHTTPServer server;
    QFile clip(QString::fromStdString(testing::fixturePath("clip.mp4")));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    server.answer("/clip.mp4", {200, "video/mp4", clip.readAll()});
    NativeMediaPlayback playback(10'000);
    const NativeMediaSource served{NativeMediaSource::Kind::video,
                                   NativeMediaSource::Remote{server.url("/clip.mp4")}};
    EXPECT_EQ(prepared(playback, served), std::nullopt);
    EXPECT_EQ(playback.state().stateCase, State::Case::ready);

    QTcpServer silent;  // takes connections and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    NativeMediaPlayback waiting(300);
    const NativeMediaSource remote{
        NativeMediaSource::Kind::video,
        NativeMediaSource::Remote{
            QUrl(QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(silent.serverPort()))}};
    const auto result = prepared(waiting, remote);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->errorCase, Error::Case::loadingFailed);
    EXPECT_EQ(result->message, QStringLiteral("Tempo esgotado ao preparar mídia."));
    EXPECT_EQ(waiting.state(), State::failed(*result));
}

// A server that answers and then sends nothing more: the readiness time-out still ends the
// wait, and the main thread keeps running meanwhile.
TEST_F(MediaPlaybackTest, AServerThatStallsAfterAnsweringTimesOut) {
    testing::LoopbackHTTPServer server;
    QFile clip(QString::fromStdString(testing::fixturePath("clip.mp4")));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    testing::HTTPAnswer answer{200, "video/mp4", clip.read(64)};
    answer.declaredLength = clip.size();
    answer.stall = true;
    server.answer("/stalls.mp4", answer);
    NativeMediaPlayback waiting(1'000);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestPause = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(20);
    const auto result = prepared(waiting, {NativeMediaSource::Kind::video,
                                           NativeMediaSource::Remote{server.url("/stalls.mp4")}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->errorCase, Error::Case::loadingFailed);
    // The wait ran on the event loop, not inside the media backend.
    EXPECT_LT(longestPause, 2'000);
}

TEST_F(MediaPlaybackTest, EndsLoopOrAdvance) {
    NativeMediaPlayback looping;
    ASSERT_EQ(prepared(looping, video("short.mp4"), {true, true, false, false}), std::nullopt);
    looping.enterSlide(false);
    EXPECT_FALSE(looping.isPlaying());
    looping.play();
    testing::runEvents(1500);
    EXPECT_TRUE(looping.isPlaying());

    NativeMediaPlayback advancing;
    int advanced = 0;
    advancing.onAutoadvance = [&] { ++advanced; };
    ASSERT_EQ(prepared(advancing, video("short.mp4"), {true, false, true, true}), std::nullopt);
    advancing.enterSlide(true);
    EXPECT_TRUE(advancing.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return advanced > 0; }, 5000));
    testing::runEvents(500);
    EXPECT_EQ(advanced, 1);
    EXPECT_FALSE(advancing.isPlaying());
}

TEST_F(MediaPlaybackTest, CoordinatorPlayersAndWarnings) {
    const QString markdown = QStringLiteral(
        "![](clip.mp4)\n\n![mute loop](clip.mp4)\n\n![](song.mp3)\n\n"
        "![](https://youtu.be/dQw4w9WgXcQ)\n\n![](data:video/"
        "mp4;base64,AAAA)\n\n![](broken.mp4)\n");
    const auto deck = DeckParser::parse(markdown);
    const Slide& slide = *deck->slides.get().front();
    NativeMediaCoordinator coordinator;
    bool done = false;
    coordinator.prepare(slide, fixtures(), nullptr, {}, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20'000));
    EXPECT_EQ(coordinator.players().size(), 1u);
    const NativeMediaPlayback& clip = *coordinator.players().at(QStringLiteral("clip.mp4"));
    EXPECT_EQ(clip.policy(), NativeMediaPlayback::Policy{});
    EXPECT_EQ(coordinator.warnings(),
              (QStringList{QStringLiteral("Mídia indisponível (data:video/mp4;base64,AAAA): este "
                                          "endereço de mídia ainda não é reproduzido."),
                           QStringLiteral("Mídia indisponível (broken.mp4): o arquivo não pôde ser "
                                          "reproduzido.")}));
    EXPECT_FALSE(coordinator.isPlaying());

    // Again: the ready player stays, the broken file is tried again.
    done = false;
    const NativeMediaPlayback* kept = &clip;
    coordinator.prepare(slide, fixtures(), nullptr, {}, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20'000));
    EXPECT_EQ(coordinator.players().at(QStringLiteral("clip.mp4")).get(), kept);
    EXPECT_EQ(coordinator.warnings().size(), 2);

    coordinator.play();
    ASSERT_TRUE(waitUntil([&] { return !coordinator.frames().empty(); }));
    const QImage first = coordinator.frames().at(QStringLiteral("clip.mp4"));
    EXPECT_EQ(first.size(), QSize(96, 54));
    EXPECT_TRUE(coordinator.isPlaying());
    coordinator.leaveSlide();
    EXPECT_FALSE(coordinator.isPlaying());
}

TEST_F(MediaPlaybackTest, VideoFrameInASlide) {
    NativeSlideEngine engine(NativeSlideTimeline::Mode::presentation);
    const QString markdown = QStringLiteral("## Vídeo\n\n![autoplay loop mute](clip.mp4)\n");
    engine.update(DeckParser::parse(markdown), markdown, fixtures());
    ASSERT_TRUE(waitUntil([&] { return engine.current().has_value(); }, 20'000));
    ASSERT_TRUE(waitUntil([&] { return engine.isPlayingMedia(); }));
    // The refresh loop draws the video's pictures as they come.
    testing::runEvents(800);
    ASSERT_TRUE(engine.current());
    EXPECT_TRUE(engine.current()->warnings.isEmpty())
        << engine.current()->warnings.join(u'|').toStdString();
    const QImage picture = engine.current()->image;
    ASSERT_TRUE(picture.save(QString::fromStdString(testing::outputPath("video-slide.png"))));
    // The testsrc pattern is colourful where the video lies: the slide is no flat fill.
    EXPECT_NE(picture.pixel(640, 400), picture.pixel(20, 20));
    engine.stopMedia();
}

}  // namespace
}  // namespace lumora
