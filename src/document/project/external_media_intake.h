// What an outside file may be before it is copied into a package: a regular file (no link,
// device, FIFO or socket) that is an image by its content, up to 20,000,000 bytes (a GIF up
// to 64,000,000), or a video or audio file by its extension and its content type, up to
// 1,000,000,000 bytes. Anything else — a key file, a document, a folder — stays out, so a
// deck naming a private file cannot smuggle it into a package the user shares.
#pragma once

#include "document/project/package_entry.h"

#include <QString>

#include <optional>

namespace lumora::ExternalMediaIntake {

inline constexpr qint64 timedMediaLimit = 1'000'000'000;

enum class Verdict { accepted, missing, refused };

struct Result {
    Verdict verdict = Verdict::refused;
    std::optional<PackageEntry> entry;  // a file entry, streamed when written
};

// Checks the file at an absolute path.
Result take(const QString& path);

}  // namespace lumora::ExternalMediaIntake
