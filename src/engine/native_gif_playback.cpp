#include "engine/native_gif_playback.h"

#include <chrono>

namespace lumora {

double NativeGIFPlayback::systemUptime() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

NativeGIFPlayback::NativeGIFPlayback(std::shared_ptr<const NativeGIFAnimation> animation,
                                     bool looping, Clock now)
    : animation_(std::move(animation)),
      looping_(looping),
      now_(now ? std::move(now) : Clock(&NativeGIFPlayback::systemUptime)) {}

double NativeGIFPlayback::elapsed() const {
    double running = 0;
    if (startedAt_) {
        const double passed = now_() - *startedAt_;
        running = passed > 0 ? passed : 0;
    }
    return pausedAt_ + running;
}

NativeGIFAnimation::Position NativeGIFPlayback::position() const {
    return animation_->position(elapsed(), looping_);
}

bool NativeGIFPlayback::isPlaying() const {
    return startedAt_ && !position().finished;
}

void NativeGIFPlayback::play() {
    if (position().finished) {
        pausedAt_ = 0;
        startedAt_.reset();
    }
    if (!startedAt_) {
        startedAt_ = now_();
    }
}

void NativeGIFPlayback::pause() {
    pausedAt_ = elapsed();
    startedAt_.reset();
}

void NativeGIFPlayback::stop() {
    startedAt_.reset();
    pausedAt_ = 0;
}

}  // namespace lumora
