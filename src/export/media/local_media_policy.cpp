#include "export/media/local_media_policy.h"

#include "deck/art_prompt_block.h"
#include "platform/resolved_path.h"

namespace lumora::LocalMediaPolicy {

bool permits(const QUrl& file, const std::optional<QUrl>& directory) {
    if (!file.isLocalFile()) {
        return false;
    }
    const QString path = file.toLocalFile();
    const QString placeholder = QUrl(artPlaceholderURL()).toLocalFile();
    if (!placeholder.isEmpty() && resolvedPath(path) == resolvedPath(placeholder)) {
        return true;
    }
    if (!directory || !directory->isLocalFile()) {
        return false;
    }
    return isInsideFolder(path, directory->toLocalFile());
}

std::optional<QUrl> folderURL(const std::optional<QString>& directory) {
    if (!directory || directory->isEmpty()) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(*directory);
}

}  // namespace lumora::LocalMediaPolicy
