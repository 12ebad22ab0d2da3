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
// A reference as a folder-relative path, none for a remote reference; throws
// unsafeAssetPath for absolute, file-URL, backslash, dot, empty-part and reserved paths.
std::optional<QString> portableAssetPath(const QString& raw);

}  // namespace lumora::LumoraProject
