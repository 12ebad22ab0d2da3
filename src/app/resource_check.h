// The resource self-check: every file the program reads from its resource folder is there.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

class ResourceCheck {
  public:
    // The resource files the program reads, relative to the resource folder.
    static QStringList requiredResources();
    // The required resources that are missing or unreadable under `root`.
    static QStringList missingResources(const QString& root);
    // The error of drawing one small diagram through the renderer's diagram entry, or none
    // when the diagram engine draws it.
    static std::optional<QString> diagramEngineError();
    // Prints one line per missing resource, and the diagram engine's error, and returns the
    // exit status: 0 when all are there and the engine draws.
    static int run(const QString& root);
};

}  // namespace lumora
