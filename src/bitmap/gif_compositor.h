// Composes the frames of an opened GIF in order onto a canvas the way browsers show them:
// the canvas starts transparent; after a frame, disposal "background" clears its rectangle
// to transparent and "previous" restores the canvas as it was before the frame; a frame's
// transparent colour leaves the canvas below it. Every write is clipped to the canvas.
// Pixels are premultiplied ARGB32 (a GIF pixel is either opaque or fully transparent).
// Not thread-safe: one compositor per user.
#pragma once

#include "bitmap/gif_source.h"

#include <QImage>

#include <memory>

namespace lumora {

class GIFCompositor {
  public:
    explicit GIFCompositor(std::shared_ptr<const GIFSource> source);
    ~GIFCompositor();

    // The frame the next compose() draws.
    qsizetype nextIndex() const { return next_; }
    // Back to the transparent canvas before frame 0.
    void rewind();
    // Continues from a canvas saved by canvasBeforeNext() when `index` was next.
    void resume(qsizetype index, const QImage& canvas);
    // The canvas as frame nextIndex() will find it (earlier disposals applied).
    const QImage& canvasBeforeNext();
    // Draws frame nextIndex() and returns the canvas showing it; a null image when the
    // index is past the recorded frames, the frame's data is damaged or memory runs out.
    QImage compose();

  private:
    bool ensureCanvas();
    void applyPendingDisposal();
    bool draw(const GIFFrameRecord& frame);

    std::shared_ptr<const GIFSource> source_;
    struct Stream;
    std::unique_ptr<Stream> stream_;
    QImage canvas_;
    QImage beforeFrame_;  // kept for a frame whose disposal restores the previous canvas
    const GIFFrameRecord* pending_ = nullptr;  // the last frame drawn, not yet disposed
    qsizetype next_ = 0;
};

}  // namespace lumora
