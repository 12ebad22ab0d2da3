// Runs the moving media of one slide at a time: a player for every video the slide
// references and a clock for every animated GIF among its loaded images. Reconciles both
// with the slide on every preparation, starts, pauses and rewinds them as the slide is
// entered, played, paused or left, and gives the current picture of each, keyed by media
// path, for the next draw. Words the problems of videos that cannot play. Main thread only.
#pragma once

#include "engine/native_gif_playback.h"
#include "engine/native_media_playback.h"
#include "platform/cancellation.h"
#include "render/slide/assets.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lumora {

class Slide;

class NativeMediaCoordinator {
  public:
    // `readinessTimeout` of each video player, in milliseconds.
    explicit NativeMediaCoordinator(int readinessTimeout = 15'000);
    ~NativeMediaCoordinator();
    NativeMediaCoordinator(const NativeMediaCoordinator&) = delete;
    NativeMediaCoordinator& operator=(const NativeMediaCoordinator&) = delete;

    // Keeps the GIF clocks of `assets` (new ones start at once) and the players of the
    // slide's videos, prepares new videos one after another and then replaces warnings().
    // `done` runs on the main thread when the preparation ends, unless `cancellation` fired
    // after a video became ready (the preparation then stops, keeping the old warnings).
    void prepare(const Slide& slide, const std::optional<QUrl>& directory,
                 const NativeSlideAssets* assets, CancellationToken cancellation,
                 std::function<void()> done);
    void enterSlide(bool presentation);
    // Stops and rewinds everything and forgets the retained video pictures.
    void leaveSlide();
    void play();
    void pause();
    bool isPlaying() const;
    // The current picture of every video and GIF of the slide, by media path.
    std::map<QString, QImage> frames();

    // One line per video whose last preparation failed.
    const QStringList& warnings() const { return warnings_; }
    bool hasAnimations() const { return !animations_.empty(); }
    const std::map<QString, std::unique_ptr<NativeMediaPlayback>>& players() const {
        return players_;
    }
    const std::map<QString, std::unique_ptr<NativeGIFPlayback>>& animations() const {
        return animations_;
    }

    std::function<void()> onAutoadvance;

  private:
    struct PlannedVideo {
        QString path;
        NativeMediaPlayback::Policy policy;
    };
    struct Preparation;
    void prepareNext(std::shared_ptr<Preparation> preparation);

    struct RetainedPicture {
        quint64 serial = 0;
        QImage image;
    };

    int readinessTimeout_;
    std::map<QString, std::unique_ptr<NativeMediaPlayback>> players_;
    std::map<QString, std::unique_ptr<NativeGIFPlayback>> animations_;
    QStringList warnings_;
    std::map<QString, RetainedPicture> retainedVideoFrames_;
    // Players still loading, by the preparation that waits for them.
    std::map<const Preparation*, std::unique_ptr<NativeMediaPlayback>> loading_;
    bool presenting_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumora
