// Whether a path names a ".lumora" package: by its suffix, in any case. Whether the folder
// there really holds a package is the document layer's question; this is only the name.
#pragma once

#include <QString>

namespace lumora {

inline bool namesPackage(const QString& path) {
    return path.endsWith(QLatin1String(".lumora"), Qt::CaseInsensitive);
}

}  // namespace lumora
