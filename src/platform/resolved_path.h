// Paths with their links resolved, for deciding whether a file lies inside a folder.
#pragma once

#include <QString>

namespace lumora {

// The absolute, clean path with every link resolved in the part that exists; the missing
// rest is appended unchanged.
QString resolvedPath(const QString& path);

// Whether `path` lies strictly below `root` once links are resolved in both.
bool isInsideFolder(const QString& path, const QString& root);

}  // namespace lumora
