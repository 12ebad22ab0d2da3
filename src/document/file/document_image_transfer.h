// When a deck saved as a plain file ends up in another folder, the images it names by clean
// relative paths are copied from the old folder to the same places under the new one. Never
// overwrites a different file; reports every failure and goes on.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

class Deck;

namespace DocumentImageTransfer {

// Problem texts in ascending reference order, each starting with the reference as written.
QStringList copyReferencedImages(const Deck& deck, const QString& source,
                                 const QString& destination);
// The relative path a reference names, or none for URLs, absolute paths and unclean paths.
std::optional<QString> portableImagePath(const QString& reference);
// Strictly below `root` once links are resolved.
bool isInside(const QString& path, const QString& root);

}  // namespace DocumentImageTransfer

}  // namespace lumora
