// The deck text written unchanged in the system's own Markdown dialect, with every local
// media file it references copied to the same relative place beside the written file, so
// the copy opens elsewhere with all its pictures. Every reference is checked before the
// first file is copied: a refused export leaves the destination untouched.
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
        QString sourcePath;    // the clean absolute path inside the document folder
        bool operator==(const Asset&) const = default;
    };

    QString markdown;                       // written unchanged
    std::optional<QString> directory;       // the document folder; absent when never saved
    QStringList referencedPaths;            // folder-relative media paths, repeats allowed
    std::optional<QString> referenceError;  // why listing the references failed

    // Validates, copies the media, creates the folder and writes the text (atomically).
    // Throws the stored reference error (as MarkdownExportError), LumoraMarkdownExportError
    // or MarkdownExportError.
    void write(const QString& markdownPath) const;

  private:
    std::vector<Asset> plannedAssets(const QString& destinationRoot,
                                     const QString& markdownPath) const;
};

}  // namespace lumora
