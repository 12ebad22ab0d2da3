// A GIF opened for reading: its bytes, checked to be a complete GIF whose every frame
// decodes, and what one pass over them found: the canvas, the frames with their place in
// the bytes, timing, disposal and transparency, and the stated repetition. Immutable once
// made, so it may be shared between threads. Made only by AnimatedGIFEditing::source.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

struct GIFFrameRecord {
    enum class Disposal { none, background, previous };

    qsizetype offset = 0;  // where the image descriptor begins in the bytes
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Disposal disposal = Disposal::none;
    int transparentIndex = -1;    // -1: every index is drawn
    std::optional<double> delay;  // seconds as stored; absent without a control block

    bool operator==(const GIFFrameRecord&) const = default;
};

class GIFSource {
  public:
    // At most this many frames are recorded; the count goes on past it.
    static constexpr qsizetype recordedFrameLimit = 601;

    const QByteArray& bytes() const { return bytes_; }
    int canvasWidth() const { return canvasWidth_; }
    int canvasHeight() const { return canvasHeight_; }
    // Every frame of the file.
    qsizetype frameCount() const { return frameCount_; }
    // The first recordedFrameLimit frames.
    const std::vector<GIFFrameRecord>& frames() const { return frames_; }
    // The value of the first repetition block; absent when the file has none.
    std::optional<int> storedLoopCount() const { return storedLoopCount_; }
    // Whether some recorded frame lies partly outside the canvas.
    bool hasFrameOutsideCanvas() const { return hasFrameOutsideCanvas_; }

  private:
    friend struct GIFSourceReader;

    QByteArray bytes_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    qsizetype frameCount_ = 0;
    std::vector<GIFFrameRecord> frames_;
    std::optional<int> storedLoopCount_;
    bool hasFrameOutsideCanvas_ = false;
};

}  // namespace lumora
