// The application's resource folder: what the program reads but does not contain.
#pragma once

#include <QString>
#include <QStringList>

namespace lumora {

class Resources {
public:
    // The resource folder, computed once: $LUMORA_RESOURCES when set, else the installed data
    // folder when it holds "Examples/LumoraBlank.md", else the source tree's resources/
    // (a program run from its build folder).
    static const QString& root();
    // The pre-rendered effect previews under the root.
    static QString previews();
    // A file under the root, by its relative path ("Examples/LumoraBlank.md").
    static QString path(const QString& relativePath);
};

}  // namespace lumora
