#include "document/project/external_media_intake.h"

#include "export/media/local_media_policy.h"

namespace lumora::ExternalMediaIntake {

Result take(const QString& path) {
    const LocalMediaPolicy::Showable found = LocalMediaPolicy::showable(path);
    switch (found.verdict) {
        case LocalMediaPolicy::Verdict::permitted:
            return {Verdict::accepted, PackageEntry::file(found.file, found.size)};
        case LocalMediaPolicy::Verdict::missing:
            return {Verdict::missing, std::nullopt};
        default:
            return {};
    }
}

}  // namespace lumora::ExternalMediaIntake
