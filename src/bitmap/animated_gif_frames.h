// An opened GIF's frames for the image editor: the working size and memory budget checked
// before anything is decoded, whole-canvas frames decoded one at a time (smaller than the
// canvas when a working size asks), the decoded animation for the preview with the frame
// to show at a time, and the edited GIF: every frame through the pixel-art converter,
// written again with the source's delays and repetition. Every refusal throws AIError with
// its Portuguese sentence; cancellation throws CancellationError between frames.
#pragma once

#include "bitmap/animated_gif_editing.h"
#include "bitmap/bitmap_editing_settings.h"
#include "bitmap/gif_compositor.h"
#include "platform/cancellation.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace lumora::AnimatedGIFEditing {

// Decoded pixels of one animation: frames × working width × working height.
inline constexpr qint64 pixelBudget = 64'000'000;

struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

// The canvas scaled so its longer side is at most `maxDimension` (never enlarged), each
// side rounded up and at least 1.
FrameSize workingSize(const Info& info, int maxDimension);

// `maxDimension` within 1…16,384 and the frames at working size within the pixel budget.
void validateBudget(const Info& info, int maxDimension);

// Reads whole-canvas frames of one opened GIF, composed as browsers show them; cheapest in
// order. Not thread-safe.
class FrameReader {
  public:
    FrameReader(std::shared_ptr<const GIFSource> source, Info info, int maxDimension);
    // Frame `index` at the canvas size when it fits in `maxDimension`, else at the working
    // size.
    QImage frame(qsizetype index);

  private:
    GIFCompositor compositor_;
    Info info_;
    int maxDimension_;
};

struct Sequence {
    std::vector<QImage> frames;
    std::vector<double> delays;
    std::optional<int> loopCount;

    // The frame shown `time` seconds after the start; each frame lasts at least 0.01 s.
    qsizetype frameIndex(double time) const;
};

// Opens, checks and decodes every frame for playback.
Sequence decode(const QByteArray& data, int maxDimension,
                const CancellationToken& cancellation = {});

// The edited GIF: at most 64,000,000 bytes, the frames at the settings' working size.
QByteArray render(const QByteArray& data, const BitmapEditingSettings& settings,
                  const CancellationToken& cancellation = {});

}  // namespace lumora::AnimatedGIFEditing
