// Where a document's editorial state lives: one JSON file per document location, named by
// the SHA-256 of the location's standardised path, in a private folder (0700) of the user's
// data home; each file written atomically and left 0600.
#pragma once

#include "ai/records/ai_editorial_state.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace lumora {

class EditorialArchiveError : public std::runtime_error {
  public:
    explicit EditorialArchiveError(const QString& description)
        : std::runtime_error(description.toStdString()) {}
    QString localizedDescription() const { return QString::fromUtf8(what()); }
};

class AIEditorialArchive {
  public:
    // Without a folder: "<data home>/Lumora/Editorial".
    explicit AIEditorialArchive(std::optional<QString> directory = std::nullopt);

    const QString& directory() const { return directory_; }
    // "<directory>/<64 hex digits>.json" for a document path; pure.
    QString fileURL(const QString& documentPath) const;
    // Throws EditorialArchiveError; a failed write leaves any previous file intact.
    void write(const AIEditorialState& state, const QString& documentPath) const;
    // The state stored for a document: none when no file exists; throws EditorialArchiveError
    // when a file exists but cannot be read or decoded. Such a file is first renamed aside,
    // "<64 hex digits>.damaged-<UTC time>.json" beside itself, so no later write replaces it.
    std::optional<AIEditorialState> read(const QString& documentPath) const;

  private:
    QString directory_;
};

}  // namespace lumora
