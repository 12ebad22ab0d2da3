// Which media a deck refers to by paths relative to its folder, and which references are
// safe to resolve inside that folder: the package keeps exactly these files, and the
// dialect Markdown export copies them beside the exported text.
#pragma once

#include "platform/project_error.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::LumoraProject {

// Folder-relative paths of the media a deck shows (NativeDeckMedia::references) in first-use
// order, each cut at its first "?" or "#" and percent-decoded; throws ProjectError
// (unsafeAssetPath) at the first unsafe one.
QStringList referencedLocalAssetPaths(const QString& markdown);
// A reference as a folder-relative path, normalised ("./img/a.png" and "img/./a.png" name
// "img/a.png"), none for a remote reference; throws unsafeAssetPath for absolute, file-URL,
// backslash and reserved paths and for those leading out of the folder ("../a.png").
std::optional<QString> portableAssetPath(const QString& raw);
// A relative reference leading out of the folder it is read from ("../img/a.png"), as the
// clean absolute path it names from `folder`; none for any other reference.
std::optional<QString> pathOutsideFolder(const QString& raw, const QString& folder);

}  // namespace lumora::LumoraProject
