// The deck text written in the system's own Markdown dialect, with every local media file it
// shows copied beside the written file, so the copy opens elsewhere with all its pictures: a
// file inside the deck's folder to the same relative place, one the deck may read from
// outside it (LocalMediaPolicy: a Markdown file's "../" paths, absolute paths, file
// addresses) into "midia" under a name of its own, its references in the text rewritten.
// Every reference is checked before the first file is copied: a refused export leaves the
// destination untouched.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace lumora {

class LumoraMarkdownExportError : public std::runtime_error {
  public:
    enum class Case {
        missingSourceDirectory,     // the deck references local media but was never saved
        invalidLocalPath,           // the path leads out of the document or destination folder
        missingAsset,               // the source file does not exist or is a folder
        destinationConflict,        // a different file stands at the destination
        assetCollidesWithMarkdown,  // the media would take the place of the exported file
    };

    LumoraMarkdownExportError(Case errorCase, QString path);

    Case errorCase() const { return case_; }
    const QString& path() const { return path_; }
    QString localizedDescription() const { return QString::fromStdString(what()); }
    bool operator==(const LumoraMarkdownExportError& other) const {
        return case_ == other.case_ && path_ == other.path_;
    }

  private:
    Case case_;
    QString path_;
};

struct LumoraMarkdownExport {
    struct Asset {
        QString relativePath;  // as listed in referencedPaths
        QString sourcePath;    // the clean absolute path of the file to copy
        bool operator==(const Asset&) const = default;
    };

    QString markdown;                       // written as it is
    std::optional<QString> directory;       // the document folder; absent when never saved
    QStringList referencedPaths;            // folder-relative media paths, repeats allowed
    std::optional<QString> referenceError;  // why listing the references failed
    std::vector<Asset> outsideAssets;       // media from outside the folder, under "midia"

    // The export of the deck text `source` read from `directory`: its media listed, those
    // from outside the folder named and their references rewritten in `markdown`.
    static LumoraMarkdownExport of(const QString& source, const std::optional<QString>& directory);

    // Validates, copies the media, creates the folder and writes the text (atomically).
    // Throws the stored reference error (as MarkdownExportError), LumoraMarkdownExportError
    // or MarkdownExportError.
    void write(const QString& markdownPath) const;

  private:
    std::vector<Asset> plannedAssets(const QString& destinationRoot,
                                     const QString& markdownPath) const;
};

}  // namespace lumora
