// Makes a saved package self-contained: every medium a deck names by an absolute path or a
// local file URL, and every one a Markdown file on the user's disk names by a relative path
// leading out of its folder ("../img/a.png"), is taken into the package as a top-level member
// "imported-<sha256 of its clean absolute path>[-n].<ext>" and the reference rewritten to
// that name (its "?"/"#" suffix kept). A package's own relative paths are its members: they
// are never taken in from outside it (LocalMediaPolicy). The configuration
// records under "importedMedia" which digest got which name, so the next save reuses it.
// Synchronous, reads outside files, writes nothing; runs on the saving thread.
#pragma once

#include "document/project/package_entry.h"
#include "export/media/media_occurrences.h"
#include "platform/project_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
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
    // Each reference taken in, as written → its member name (its "?"/"#" suffix kept).
    std::map<QString, QString> replacements;
};

// `directory` is the folder the deck was read from (a package, or the Markdown file's folder;
// absent while unsaved). Throws invalidConfiguration when the configuration is not a JSON
// object.
Prepared prepare(const QString& markdown, const PackageMembers& children,
                 const QByteArray& configuration,
                 const std::optional<QString>& directory = std::nullopt);
// The same for a deck already read from `markdown`.
Prepared prepare(const Deck& deck, const QString& markdown, const PackageMembers& children,
                 const QByteArray& configuration,
                 const std::optional<QString>& directory = std::nullopt);

// `markdown` with the references of `replacements` rewritten where the deck shows them: the
// names a save gave the media it took in, put into a text that may have changed since.
QString rewritten(const QString& markdown, const std::map<QString, QString>& replacements);

// Internal steps, exposed for their own tests.
using Line = MediaOccurrences::Line;
using Occurrence = MediaOccurrences::Occurrence;
using MediaOccurrences::sourceLines;
std::vector<Occurrence> mediaOccurrences(const QString& markdown);
// The file path an external reference names, none for anything else; throws
// unsafeAssetPath for undecodable text and file URLs with another host or a relative path.
std::optional<QString> externalPath(const QString& path);

}  // namespace lumora::ProjectExternalMedia
