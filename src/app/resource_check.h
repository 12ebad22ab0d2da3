// The resource self-check: every file the program reads from its resource folder, and from
// the system packages it depends on, is there.
#pragma once

#include <QString>
#include <QStringList>

namespace lumora {

class ResourceCheck {
  public:
    // The resource files the program reads, relative to the resource folder.
    static QStringList requiredResources();
    // The required resources that are missing or unreadable under `root`.
    static QStringList missingResources(const QString& root);
    // Files the program reads from the system's packages (the diagram typeface), absolute.
    static QStringList requiredSystemFiles();
    static QStringList missingSystemFiles();
    // Prints one line per missing resource and returns the exit status: 0 when all are there.
    static int run(const QString& root);
};

}  // namespace lumora
