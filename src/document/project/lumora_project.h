// The ".lumora" project package: a folder holding "presentation.md" (the deck without the
// three per-document settings), "configuration.json" (those settings, version 1), an
// optional "preview.png" and every medium the deck refers to by a relative path. In memory
// the settings are put back into the deck header, so the rest of the program sees one text.
// Every operation is a pure function of its arguments plus what it reads from disk, safe on
// any thread; every failure is a ProjectError and leaves nothing half done.
#pragma once

#include "base/json.h"
#include "document/project/package_entry.h"
#include "export/media/referenced_media_paths.h"
#include "platform/project_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace lumora::LumoraProject {

// The header keys kept in "configuration.json" instead of "presentation.md", in this order.
inline const QStringList extractedMetadataKeys = {QStringLiteral("lumora-visual"),
                                                  QStringLiteral("background"),
                                                  QStringLiteral("lumora-thumbnail-index")};

using MetadataValues = std::map<QString, QString>;

struct LoadedProject {
    QString effectiveMarkdown;  // the clean Markdown with the configuration put back
    QString cleanMarkdown;      // the text of "presentation.md"
    QByteArray configurationData;
    std::optional<QByteArray> previewPNG;
    PackageMembers retainedChildren;  // every member, the three named files included
};

struct Snapshot {
    QString markdown;  // after the external-media step, configuration keys still in the header
    QString cleanMarkdown;
    QByteArray configurationData;
    std::optional<QByteArray> previewPNG;
    PackageMembers children;  // everything to write
    // Media left out of this save (each reference stays as written in the deck), in the
    // order found; the save itself goes on.
    std::vector<ProjectError> skippedMedia;
    // The references the save took in, as written → their names in the package.
    std::map<QString, QString> takenIn;
};

// Reads a package tree (PackageFiles::read). Checks, in order: a folder; "presentation.md"
// a UTF-8 file; "configuration.json" a file; the configuration valid; "preview.png" a file
// when present.
LoadedProject load(const PackageEntry& wrapper);

// Builds everything the next save writes, starting from the retained members (or, with
// `capturePackageChildren`, from what is now in the package folder `assetDirectory`).
// Media that cannot be taken in are left out and listed in `skippedMedia`; configuration
// and package-folder errors throw.
Snapshot snapshot(const QString& markdown, const std::optional<QString>& assetDirectory,
                  const std::optional<QByteArray>& previewPNG,
                  const PackageMembers& retainedChildren,
                  const std::optional<QByteArray>& previousConfiguration,
                  bool capturePackageChildren);

// Header operations on deck text (lines split at line feeds only).
QString cleanMarkdown(const QString& text);
MetadataValues metadataValues(const QString& text);
QString injecting(const MetadataValues& values, const QString& text);
QString effectiveMarkdown(const QString& cleanMarkdown, const QByteArray& configurationData);

// The configuration to store: the previous one's other keys kept, "version" 1, and the
// configuration keys of the Markdown's header. Pretty-printed, sorted, "/" unescaped.
QByteArray configurationData(const QString& markdown,
                             const std::optional<QByteArray>& previousConfiguration);

// Stores an entry at a "/"-separated path, making folders on the way.
void set(const PackageEntry& entry, const QString& path, PackageMembers& members);
// The member at a path, or null.
const PackageEntry* entry(const QString& path, const PackageMembers& members);

// Bytes as UTF-8 text (a leading byte-order mark kept as U+FEFF); none when invalid.
std::optional<QString> utf8Text(const QByteArray& bytes);

// Internal building blocks, shared with the external-media step.
struct HeaderEntry {
    int index = 0;
    QString key;
    QString value;
};
// The header of a text as the deck reader finds it: its lines and the one after them, and
// the entries among them.
struct ParsedHeader {
    QStringList lines;
    std::vector<HeaderEntry> entries;
    bool fenced = false;
    int keyIndent = 0;  // the spaces before every key of a fenced header
    int headerEnd = 0;  // the first line after the header
    QString text;
    qsizetype rest = -1;  // where the text after `lines` starts; -1: `lines` are all of it

    // `head` (the first lines, changed) and the rest of the text, joined with line feeds.
    QString joined(const QStringList& head) const;
};
ParsedHeader header(const QString& text);
// Parses and checks "configuration.json": an object with an integer "version" of 1 and
// string configuration keys.
base::json::Value configurationObject(const QByteArray& data);

}  // namespace lumora::LumoraProject
