// The clock of one animated GIF on the current slide: whether it runs, how much play time
// has passed, and so which frame shows. Owned and driven by the media coordinator on the
// main thread; no lock.
#pragma once

#include "engine/native_gif_animation.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

class NativeGIFPlayback {
  public:
    // Seconds of a monotonic clock.
    using Clock = std::function<double()>;
    // Seconds since an arbitrary start, never going back with the wall clock.
    static double systemUptime();

    // A stopped playback at play time 0; without a clock, systemUptime().
    NativeGIFPlayback(std::shared_ptr<const NativeGIFAnimation> animation, bool looping,
                      Clock now = {});

    const std::shared_ptr<const NativeGIFAnimation>& animation() const { return animation_; }
    bool looping() const { return looping_; }

    // Play time in seconds; a clock that went back counts as no time passed.
    double elapsed() const;
    NativeGIFAnimation::Position position() const;
    // The clock runs and the play has not finished.
    bool isPlaying() const;

    // Starts, or restarts from frame 0 after a finished play; a running one goes on.
    void play();
    // Keeps the play time.
    void pause();
    // Back to play time 0, halted.
    void stop();

  private:
    std::shared_ptr<const NativeGIFAnimation> animation_;
    bool looping_;
    Clock now_;
    std::optional<double> startedAt_;
    double pausedAt_ = 0;
};

}  // namespace lumora
