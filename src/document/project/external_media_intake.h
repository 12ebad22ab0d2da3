// An outside file as a package member: taken in when the one rule of what a deck may read
// (LocalMediaPolicy::showable) finds it a picture, video or sound the stage can show, so a
// deck naming a private file cannot smuggle it into a package the user shares.
#pragma once

#include "document/project/package_entry.h"

#include <QString>

#include <optional>

namespace lumora::ExternalMediaIntake {

enum class Verdict { accepted, missing, refused };

struct Result {
    Verdict verdict = Verdict::refused;
    std::optional<PackageEntry> entry;  // a file entry, streamed when written
};

// Checks the file at an absolute path.
Result take(const QString& path);

}  // namespace lumora::ExternalMediaIntake
