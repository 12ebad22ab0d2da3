// Writes PNG pictures beside a deck and names them the way the deck refers to them. A file
// is never overwritten: an existing file makes the write fail. Paths are local file paths.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "platform/file_system_error.h"

#include <optional>

namespace lumora::ArtImageStore {

inline constexpr qsizetype maximumBytes = 12'000'000;

// "<folder of documentPath>/images": where files beside a saved deck go.
QString imagesFolder(const QString& documentPath);

// "<folder of documentPath>/images/art-<lower-case uuid>.png". Touches no file.
QString savedDeckDestination(const QString& documentPath, const QUuid& identifier);

// The path a block stores for a file: "images/<name>" when the file lies in the "images"
// folder beside `documentPath`, else the file's absolute URL text with "(" and ")" written
// "%28" and "%29" so it can stand inside a Markdown image.
QString blockPath(const QString& destination, const std::optional<QString>& documentPath);

// Creates the destination's folders and writes the file without ever replacing one (a
// failure is thrown as FileSystemError); returns blockPath(). Bytes without the PNG
// signature or over 12,000,000 bytes throw AIError "A imagem recebida não é um PNG válido."
// before anything is touched. A folder created before a failed write stays.
QString save(const QByteArray& data, const QString& destination,
             const std::optional<QString>& documentPath);

// Creates the destination's folders and writes the bytes as they are, never replacing a
// file; throws FileSystemError.
void writeNew(const QByteArray& data, const QString& destination);

}  // namespace lumora::ArtImageStore
