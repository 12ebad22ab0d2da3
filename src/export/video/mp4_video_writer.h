// Writes an H.264 MP4 video, 1280 × 720 at 30 frames per second, frame k shown at k/30 s.
// Frames are handed over through a short queue to an encoder thread, so drawing the next
// frame overlaps encoding the last; a full queue makes `append` wait, and the wait can be
// cancelled. The encoder's own messages go to the log; every failure reads
// "Não foi possível gravar o vídeo.".
#pragma once

#include "platform/cancellation.h"

#include <QImage>
#include <QString>

#include <memory>

namespace lumora {

class Mp4VideoWriter {
  public:
    static constexpr int width = 1280;
    static constexpr int height = 720;
    static constexpr int framesPerSecond = 30;

    // Creates the file and starts the encoder. Throws VideoError (writer).
    explicit Mp4VideoWriter(const QString& path);
    // Stops the encoder; an unfinished file is left as it is for the caller to remove.
    ~Mp4VideoWriter();
    Mp4VideoWriter(const Mp4VideoWriter&) = delete;
    Mp4VideoWriter& operator=(const Mp4VideoWriter&) = delete;

    // Queues the next frame (1280 × 720, any opaque format; converted from BGRA order).
    // Waits while the queue is full. Throws VideoError (writer) when the encoder failed,
    // CancellationError when cancelled while waiting.
    void append(const QImage& frame, const CancellationToken& cancellation);
    // Encodes what is queued, writes the index at the front of the file and closes it.
    void finish(const CancellationToken& cancellation);
    int framesWritten() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumora
