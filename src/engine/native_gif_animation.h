// One decoded animated GIF of a slide: its frame timing and repetition, and its frames
// composed on demand, at most `maximumDimension` pixels on the longer side. The frames are
// found in one pass when the animation is made; canvases saved along the way (at most
// 32 MB of them) let a frame far from the last one start near it. Only the two most recent
// frames are kept. Shared by the image asset, the playback clocks and the frame source;
// safe to use from any thread.
#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace lumora {

class GIFCompositor;
class GIFSource;

class NativeGIFAnimation {
  public:
    struct Position {
        qsizetype index = 0;    // the frame to show
        bool finished = false;  // a play that does not loop has run to its end
        bool operator==(const Position&) const = default;
    };

    // Budget of saved canvases per animation.
    static constexpr qsizetype checkpointBudget = 32 * 1024 * 1024;

    // None unless the bytes are a complete, playable GIF of at least two frames within the
    // limits of AnimatedGIFEditing. `maximumDimension` is limited to 1…2,048.
    static std::shared_ptr<NativeGIFAnimation> make(const QByteArray& data, int maximumDimension);
    ~NativeGIFAnimation();
    NativeGIFAnimation(const NativeGIFAnimation&) = delete;
    NativeGIFAnimation& operator=(const NativeGIFAnimation&) = delete;

    // Seconds per frame, each at least 0.01.
    const std::vector<double>& delays() const { return delays_; }
    // Absent: plays once; 0: repeats without end; n: n more plays after the first.
    std::optional<int> loopCount() const { return loopCount_; }
    // One cycle: the sum of the delays.
    double duration() const { return duration_; }
    qsizetype frameCount() const { return qsizetype(delays_.size()); }
    int maximumDimension() const { return maximumDimension_; }

    // The composed frame, scaled; a null image for an index outside the frames or a frame
    // that cannot be decoded.
    QImage frame(qsizetype index) const;
    // Which frame shows after `time` seconds of play. Pure.
    Position position(double time, bool looping) const;

    // Bookkeeping for tests and benchmarks.
    std::vector<qsizetype> cachedIndexes() const;
    qsizetype decodeCount() const;
    qsizetype checkpointBytes() const;

    // Made only by make().
    struct Key {
      private:
        friend class NativeGIFAnimation;
        Key() = default;
    };
    explicit NativeGIFAnimation(Key);

  private:
    QImage composeLocked(qsizetype index) const;
    QImage scaled(const QImage& canvas) const;

    std::vector<double> delays_;
    std::optional<int> loopCount_;
    double duration_ = 0;
    int maximumDimension_ = 2048;
    std::shared_ptr<const GIFSource> source_;

    mutable std::mutex lock_;
    mutable std::unique_ptr<GIFCompositor> compositor_;
    // Canvases before frames spacing, 2 × spacing, …; index k holds frame (k + 1) × spacing.
    std::vector<QImage> checkpoints_;
    qsizetype spacing_ = 0;                                    // 0: no checkpoints
    mutable std::vector<std::pair<qsizetype, QImage>> cache_;  // oldest decode first
    mutable qsizetype decodes_ = 0;
};

}  // namespace lumora
