// Writes whole-canvas frames as an animated GIF: each frame with its own colour table (its
// exact colours when they fit in 256, else a 256-colour reduction), a transparent index
// for pixels under half opacity, its delay in hundredths of a second, and the repetition
// block when asked. Frames are cleared before the next one, so transparent areas stay
// transparent.
#pragma once

#include "platform/cancellation.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace lumora {

class GIFEncoder {
  public:
    // `loopCount` absent: plays once, no repetition block; 0: without end; k: k + 1 times.
    // Writing fails as soon as the file would pass `byteLimit` bytes.
    GIFEncoder(int width, int height, std::optional<int> loopCount, qsizetype byteLimit);
    ~GIFEncoder();
    GIFEncoder(const GIFEncoder&) = delete;
    GIFEncoder& operator=(const GIFEncoder&) = delete;

    // False when the encoder could not start.
    bool isOpen() const;
    // Adds one frame of the canvas size shown for `delay` seconds; false on failure.
    bool add(const QImage& frame, double delay);
    // Ends the file and returns its bytes; none when any step failed or the file passed
    // its limit.
    std::optional<QByteArray> finish();

  private:
    struct File;
    std::unique_ptr<File> file_;
    int width_;
    int height_;
};

}  // namespace lumora
