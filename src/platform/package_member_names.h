// The names of a ".lumora" package's own members. The package is read and written by the
// document layer, but the exports and the media rules below it must know which names are
// the package's and never a medium's.
#pragma once

#include <QString>

namespace lumora::PackageMemberNames {

inline const QString presentation = QStringLiteral("presentation.md");
inline const QString configuration = QStringLiteral("configuration.json");
inline const QString preview = QStringLiteral("preview.png");

}  // namespace lumora::PackageMemberNames
