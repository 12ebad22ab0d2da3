// Which local files an export may read: those whose resolved path (links followed) lies
// inside the document folder, and the program's own ART placeholder picture. A deck is
// outside input, so an absolute path, a file address, ".." or a link out of the folder
// must not reach any other file.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace lumora::LocalMediaPolicy {

// Whether the export may read `file` for a deck whose folder is `directory`.
bool permits(const QUrl& file, const std::optional<QUrl>& directory);

// The document folder as the media resolver takes it, from a folder path.
std::optional<QUrl> folderURL(const std::optional<QString>& directory);

}  // namespace lumora::LocalMediaPolicy
