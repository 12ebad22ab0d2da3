// The smaller sharing copy of an exported video, made by the external "ffmpeg" encoder: 800
// pixels wide, played twice as fast, H.264 with its index at the start of the file. The
// encoder is found only on the search path below and started directly, never through a
// shell, with each path one argument.
#pragma once

#include "platform/cancellation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace lumora {

namespace SharingVideoOptimizer {

class Failure : public std::runtime_error {
  public:
    enum class Kind { conversionFailed, ffmpegMissing };
    static Failure conversionFailed(int status);
    static Failure ffmpegMissing();
    Kind kind() const { return kind_; }
    int status() const { return status_; }

  private:
    Failure(Kind kind, int status, const QString& message);
    Kind kind_;
    int status_;
};

// The first executable "ffmpeg" in the folders of `path` (a PATH value, ":"-separated,
// empty entries skipped; none when unset), then "/opt/homebrew/bin", "/usr/local/bin" and
// "/usr/bin".
std::optional<QString> executableURL(const std::optional<QString>& path);

// The encoder's 22 arguments for `input` to `output`.
QStringList arguments(const QString& input, const QString& output);

// Runs the encoder with its output discarded; returns when it exited with status 0. Throws
// Failure (conversionFailed) for another status, a start failure as it comes, and
// CancellationError when cancelled (the encoder is then terminated).
void optimize(const QString& input, const QString& output, const QString& executable,
              const CancellationToken& cancellation);

}  // namespace SharingVideoOptimizer

}  // namespace lumora
