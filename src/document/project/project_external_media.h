// Makes a saved package self-contained: every medium a deck names by an absolute path or a
// local file URL is taken into the package as a top-level member "imported-<sha256>[-n].<ext>"
// and the reference rewritten to that name (its "?"/"#" suffix kept). The configuration
// records under "importedMedia" which digest got which name, so the next save reuses it.
// Synchronous, reads outside files, writes nothing; runs on the saving thread.
#pragma once

#include "document/project/package_entry.h"
#include "platform/project_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace lumora {
class Deck;
}

namespace lumora::ProjectExternalMedia {

struct Prepared {
    QString markdown;          // references rewritten (the input when nothing was imported)
    QByteArray configuration;  // "importedMedia" updated (the input when nothing was imported)
    std::map<QString, PackageEntry> assets;  // member name → the medium
    // Media that could not be taken in: the reference stays as written and the save goes on.
    std::vector<ProjectError> skipped;
    QStringList skippedReferences;  // those references as written
};

// Throws invalidConfiguration when the configuration is not a JSON object.
Prepared prepare(const QString& markdown, const PackageMembers& children,
                 const QByteArray& configuration);
// The same for a deck already read from `markdown`.
Prepared prepare(const Deck& deck, const QString& markdown, const PackageMembers& children,
                 const QByteArray& configuration);

// Internal steps, exposed for their own tests.
struct Line {
    QString text;
    int location = 0;  // UTF-16 offset of the line in the whole text
    bool operator==(const Line&) const = default;
};
struct Occurrence {
    int location = 0;  // UTF-16 range of the path in the whole text
    int length = 0;
    QString path;  // as written
    bool operator==(const Occurrence&) const = default;
};
std::vector<Line> sourceLines(const QString& markdown);
std::vector<Occurrence> mediaOccurrences(const QString& markdown);
// The file path an external reference names, none for anything else; throws
// unsafeAssetPath for undecodable text and file URLs with another host or a relative path.
std::optional<QString> externalPath(const QString& path);

}  // namespace lumora::ProjectExternalMedia
