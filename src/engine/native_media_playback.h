// Plays one video (or audio) file of a slide and hands its current picture to the drawing:
// loads the file, waits until it is ready (at most 15 s), and applies the media's policy
// when the slide is entered, played, paused, left, or the file ends. Runs on Qt
// Multimedia's FFmpeg backend; a sound device is not needed. Main thread only; every
// callback checks the generation of the preparation it belongs to, so work started for an
// earlier preparation never changes a later one.
#pragma once

#include "render/media/source.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVideoFrame>

#include <functional>
#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;
class QTimer;
class QVideoSink;

namespace lumora {

class NativeMediaPlayback {
  public:
    struct Policy {
        bool muted = false;
        bool loop = false;
        bool autoplay = false;
        bool autoadvance = false;
        bool operator==(const Policy&) const = default;
    };

    // Carries no text for the author: the coordinator words each case.
    struct Error {
        enum class Case {
            unsupportedMedia,
            loadingFailed,
            unsupportedLocation,
            notPlayable,
            cancelled
        };
        Case errorCase = Case::cancelled;
        NativeMediaSource::Kind kind = NativeMediaSource::Kind::video;  // unsupportedMedia
        QString message;                                                // loadingFailed
        bool operator==(const Error&) const = default;
    };

    struct State {
        enum class Case { idle, loading, ready, failed };
        Case stateCase = Case::idle;
        double duration = 0;  // ready: seconds, never negative
        Error error;          // failed
        bool operator==(const State&) const = default;

        static State idle() { return {}; }
        static State loading() { return {Case::loading, 0, {}}; }
        static State ready(double duration) { return {Case::ready, duration, {}}; }
        static State failed(Error error) { return {Case::failed, 0, std::move(error)}; }
    };

    // None on success.
    using Result = std::optional<Error>;
    using Completion = std::function<void(Result)>;

    // Makes the program use Qt Multimedia's FFmpeg backend unless QT_MEDIA_BACKEND says
    // otherwise; call before the first player is made.
    static void chooseBackend();

    // `readinessTimeout` in milliseconds.
    explicit NativeMediaPlayback(int readinessTimeout = 15'000);
    // Pauses the player and drops every registration.
    ~NativeMediaPlayback();
    NativeMediaPlayback(const NativeMediaPlayback&) = delete;
    NativeMediaPlayback& operator=(const NativeMediaPlayback&) = delete;

    const State& state() const { return state_; }
    const Policy& policy() const { return policy_; }
    bool isPresenting() const { return isPresenting_; }

    // Tears down what was held, stores the policy and loads the source; `done` is called
    // on the main thread with success once the media is ready, or with the failure. Never
    // starts playing.
    void prepare(const NativeMediaSource& source, const Policy& policy, Completion done);
    // Applies the muted flag and, when presenting with autoplay, plays.
    void enterSlide(bool presentation);
    void play();
    void pause();
    // Stops; while loading, tears down and becomes idle. `reset` rewinds to the start.
    void leaveSlide(bool reset);
    bool isPlaying() const;
    // The last picture the video delivered; invalid for audio or before the first one.
    QVideoFrame currentPixelBuffer() const;
    // Grows by one with every picture the video delivers.
    quint64 pictureSerial() const { return pictureSerial_; }

    std::function<void()> onAutoadvance;
    std::function<void()> onEnded;

  private:
    void tearDown();
    void finishReadiness(Result result);
    void didReachEnd();
    void complete(Completion done, Result result);
    void probeThenLoad(const QUrl& url, quint64 generation);

    State state_;
    Policy policy_;
    bool isPresenting_ = false;
    bool shouldPlay_ = false;
    bool ready_ = false;      // the current preparation reached readiness
    bool errorSeen_ = false;  // the player reported an error for the current preparation
    quint64 generation_ = 0;
    quint64 pictureSerial_ = 0;
    int readinessTimeout_;
    QVideoFrame lastPicture_;
    Completion pendingReadiness_;
    std::unique_ptr<QObject> guard_;  // parent of the player and its helpers
    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QTimer* timeout_ = nullptr;
    QObject* probe_ = nullptr;  // asks a remote server before the player opens it
};

}  // namespace lumora
