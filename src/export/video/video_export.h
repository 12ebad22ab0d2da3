// The video export from request to finished file: plan, frames drawn and encoded, the
// optional sharing copy, and the move into place. The file at the destination is replaced
// only once the new video is complete; until then it stays as it was, and every temporary
// file is removed on every exit.
#pragma once

#include "export/export_services.h"
#include "export/video/video_frame_rendering.h"
#include "platform/cancellation.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

class Defaults;

namespace VideoExport {

struct Reporter {
    std::function<void(double)> progress;  // 0…1, only when it changes
    std::function<void(bool)> optimizing;  // the sharing copy is being made
};

struct Environment {
    const Defaults* defaults = nullptr;  // stored transition durations
    std::optional<QString> searchPath;   // the "PATH" value, for the encoder
    // Finds the sharing encoder; absent: SharingVideoOptimizer::executableURL(searchPath).
    std::function<std::optional<QString>()> findEncoder;
    // The frame renderer; throws when it cannot be made. Absent: slide images as they are.
    std::function<std::unique_ptr<VideoFrameRendering>()> renderer;
};

// A hidden file beside `destination`: ".lumora-<UUID>.mp4".
QString temporaryVideoURL(const QString& destination);

// Writes the video of `request` to `destination`, through the sharing copy when asked.
// Throws VideoError, SharingVideoOptimizer::Failure, a frame or renderer error, a file
// error, or CancellationError. Runs on a worker thread with its own event loop turns.
void run(const VideoExportRequest& request, const QString& destination, bool optimizeForSharing,
         const Environment& environment, const CancellationToken& cancellation,
         const Reporter& reporter);

}  // namespace VideoExport

}  // namespace lumora
