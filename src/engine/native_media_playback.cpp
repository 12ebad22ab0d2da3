#include "engine/native_media_playback.h"

#include "platform/logging.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QVideoSink>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace lumora {
namespace {

using Error = NativeMediaPlayback::Error;

Error failure(Error::Case errorCase, QString message = {}) {
    return Error{errorCase, NativeMediaSource::Kind::video, std::move(message)};
}

}  // namespace

void NativeMediaPlayback::chooseBackend() {
    // GStreamer, the other backend, crashes on machines without its plugins.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }
}

NativeMediaPlayback::NativeMediaPlayback(int readinessTimeout)
    : readinessTimeout_(readinessTimeout), guard_(std::make_unique<QObject>()) {}

NativeMediaPlayback::~NativeMediaPlayback() {
    tearDown();
    guard_.reset();
}

void NativeMediaPlayback::complete(Completion done, Result result) {
    if (!done) {
        return;
    }
    // Always later, on the main thread, so a caller never sees its completion run inside
    // its own call; dropped when the playback is gone.
    QMetaObject::invokeMethod(
        guard_.get(), [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
}

void NativeMediaPlayback::prepare(const NativeMediaSource& source, const Policy& policy,
                                  Completion done) {
    tearDown();
    policy_ = policy;
    const quint64 generation = generation_;
    using Kind = NativeMediaSource::Kind;
    if (source.kind != Kind::video && source.kind != Kind::audio) {
        Error error = failure(Error::Case::unsupportedMedia);
        error.kind = source.kind;
        state_ = State::failed(error);
        complete(std::move(done), error);
        return;
    }
    QUrl url;
    if (const auto* local = std::get_if<NativeMediaSource::Local>(&source.location)) {
        url = local->file;
    } else if (const auto* remote = std::get_if<NativeMediaSource::Remote>(&source.location)) {
        url = remote->url;
    } else {
        const Error error = failure(Error::Case::unsupportedLocation);
        state_ = State::failed(error);
        complete(std::move(done), error);
        return;
    }

    state_ = State::loading();
    ready_ = false;
    errorSeen_ = false;
    pendingReadiness_ = std::move(done);
    player_ = new QMediaPlayer(guard_.get());
    if (source.kind == Kind::video) {
        sink_ = new QVideoSink(guard_.get());
        player_->setVideoSink(sink_);
        QObject::connect(sink_, &QVideoSink::videoFrameChanged, guard_.get(),
                         [this, generation](const QVideoFrame& frame) {
                             if (generation == generation_ && frame.isValid()) {
                                 lastPicture_ = frame;
                                 ++pictureSerial_;
                             }
                         });
    }
    if (!policy.muted) {
        audio_ = new QAudioOutput(guard_.get());
        player_->setAudioOutput(audio_);
    }
    QObject::connect(
        player_, &QMediaPlayer::errorOccurred, guard_.get(),
        [this, generation](QMediaPlayer::Error, const QString& message) {
            if (generation != generation_) {
                return;
            }
            errorSeen_ = true;
            if (!ready_) {
                // Qt's text is English and may name the file: it goes to the log only.
                LUMORA_LOG(Info, "NativeMediaPlayback") << "media not playable:" << message;
                const Error error = failure(Error::Case::notPlayable);
                state_ = State::failed(error);
                finishReadiness(error);
            } else {
                state_ = State::failed(
                    failure(Error::Case::loadingFailed, QStringLiteral("AVPlayerItem falhou.")));
            }
        });
    QObject::connect(
        player_, &QMediaPlayer::mediaStatusChanged, guard_.get(),
        [this, generation](QMediaPlayer::MediaStatus status) {
            if (generation != generation_) {
                return;
            }
            const bool loaded =
                status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
            // A broken file may report an error and then "loaded" with no
            // duration: the error wins.
            if (loaded && !ready_ && !errorSeen_) {
                ready_ = true;
                const double seconds = double(player_->duration()) / 1000.0;
                state_ = State::ready(seconds > 0 ? seconds : 0);
                finishReadiness(std::nullopt);
            } else if (status == QMediaPlayer::InvalidMedia && !ready_ && !errorSeen_) {
                errorSeen_ = true;
                const Error error = failure(Error::Case::notPlayable);
                state_ = State::failed(error);
                finishReadiness(error);
            } else if (status == QMediaPlayer::EndOfMedia && ready_) {
                didReachEnd();
            }
        });
    timeout_ = new QTimer(guard_.get());
    timeout_->setSingleShot(true);
    QObject::connect(timeout_, &QTimer::timeout, guard_.get(), [this, generation] {
        if (generation != generation_ || ready_) {
            return;
        }
        const Error error = failure(Error::Case::loadingFailed,
                                    QStringLiteral("Tempo esgotado ao preparar mídia."));
        state_ = State::failed(error);
        finishReadiness(error);
    });
    timeout_->start(readinessTimeout_);
    if (std::holds_alternative<NativeMediaSource::Remote>(source.location)) {
        probeThenLoad(url, generation);
    } else {
        player_->setSource(url);
    }
}

void NativeMediaPlayback::probeThenLoad(const QUrl& url, quint64 generation) {
    // The media backend opens a source on the calling thread and waits for the server
    // without a limit of its own. Asking the server first, without blocking, keeps a server
    // that never answers, or answers and then sends nothing, from freezing the program: the
    // player gets the address only once the start of the clip has come (or the whole of a
    // shorter one), and the readiness time-out ends the wait otherwise.
    constexpr qint64 probeBytes = 64 * 1024;
    auto* network = new QNetworkAccessManager(guard_.get());
    probe_ = network;
    QNetworkRequest request(url);
    request.setRawHeader("Range", "bytes=0-" + QByteArray::number(probeBytes - 1));
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(readinessTimeout_);
    QNetworkReply* reply = network->get(request);
    reply->setReadBufferSize(probeBytes);
    auto received = std::make_shared<qint64>(0);
    const auto hand = [this, generation, url, reply] {
        reply->disconnect(guard_.get());
        reply->abort();
        if (generation == generation_ && player_) {
            player_->setSource(url);
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, guard_.get(), [reply, received, hand] {
        *received += reply->read(probeBytes).size();
        if (*received >= probeBytes) {
            hand();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, guard_.get(), [reply, hand] {
        // A refusal or an error answer goes on to the player, which decides; a server that
        // went silent until the transfer time-out is left to the readiness time-out.
        if (reply->error() != QNetworkReply::TimeoutError &&
            reply->error() != QNetworkReply::OperationCanceledError) {
            hand();
        }
    });
}

void NativeMediaPlayback::finishReadiness(Result result) {
    if (timeout_) {
        timeout_->stop();
    }
    Completion done = std::move(pendingReadiness_);
    pendingReadiness_ = nullptr;
    complete(std::move(done), std::move(result));
}

void NativeMediaPlayback::tearDown() {
    ++generation_;
    finishReadiness(failure(Error::Case::cancelled));
    // Deleted later: a teardown may start inside one of the player's own signals.
    for (QObject* object :
         std::initializer_list<QObject*>{player_, sink_, audio_, timeout_, probe_}) {
        if (object) {
            object->disconnect(guard_.get());
            object->deleteLater();
        }
    }
    if (player_) {
        player_->pause();
    }
    player_ = nullptr;
    sink_ = nullptr;
    audio_ = nullptr;
    timeout_ = nullptr;
    probe_ = nullptr;
    lastPicture_ = QVideoFrame();
    ready_ = false;
    isPresenting_ = false;
    shouldPlay_ = false;
}

void NativeMediaPlayback::enterSlide(bool presentation) {
    isPresenting_ = presentation;
    if (audio_) {
        audio_->setMuted(policy_.muted);
    }
    if (presentation && policy_.autoplay) {
        play();
    }
}

void NativeMediaPlayback::play() {
    shouldPlay_ = true;
    if (player_) {
        player_->play();
    }
}

void NativeMediaPlayback::pause() {
    shouldPlay_ = false;
    if (player_) {
        player_->pause();
    }
}

void NativeMediaPlayback::leaveSlide(bool reset) {
    if (state_.stateCase == State::Case::loading) {
        tearDown();
        state_ = State::idle();
        return;
    }
    isPresenting_ = false;
    shouldPlay_ = false;
    if (player_) {
        player_->pause();
        if (reset) {
            player_->setPosition(0);
        }
    }
}

bool NativeMediaPlayback::isPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

QVideoFrame NativeMediaPlayback::currentPixelBuffer() const {
    return lastPicture_;
}

void NativeMediaPlayback::didReachEnd() {
    if (onEnded) {
        const quint64 generation = generation_;
        onEnded();
        if (generation != generation_) {
            return;
        }
    }
    if (!player_) {
        return;
    }
    if (policy_.loop) {
        player_->setPosition(0);
        if (shouldPlay_) {
            player_->play();
        }
        return;
    }
    shouldPlay_ = false;
    // The player stops by itself at the end; pausing a stopped player would start it
    // over and end it again.
    if (player_->playbackState() == QMediaPlayer::PlayingState) {
        player_->pause();
    }
    if (isPresenting_ && policy_.autoadvance && onAutoadvance) {
        onAutoadvance();
    }
}

}  // namespace lumora
