// The window's platform document: what the desktop knows of one open file — its location,
// type, draft state, display name, edit count and undo stack — and the save that runs the
// document's snapshot and package write on a worker thread.
#pragma once

#include "document/file/deck_document.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lumora {

class PlatformDocument {
  public:
    enum class ChangeKind { done = 0, undone = 1, cleared = 2, readOtherContents = 3 };

    struct SaveResult {
        bool succeeded = false;
        QString error;          // the failure's description
        QString skippedNotice;  // "Projeto salvo sem algumas mídias: …" or empty
        // The references the save took in, as written → their names in the package.
        std::map<QString, QString> takenIn;
    };

    PlatformDocument(std::shared_ptr<DeckDocument> document, std::optional<QString> fileURL,
                     QString fileType);
    PlatformDocument(const PlatformDocument&) = delete;
    PlatformDocument& operator=(const PlatformDocument&) = delete;

    const std::shared_ptr<DeckDocument>& document() const { return document_; }

    const std::optional<QString>& fileURL() const { return fileURL_; }
    void setFileURL(std::optional<QString> url) { fileURL_ = std::move(url); }
    const QString& fileType() const { return fileType_; }
    void setFileType(QString type) { fileType_ = std::move(type); }
    // Never saved: a new untitled document.
    bool isDraft() const { return isDraft_; }
    const QString& displayName() const { return displayName_; }
    void setDisplayName(QString name) { displayName_ = std::move(name); }
    const std::optional<QDateTime>& fileModificationDate() const { return modificationDate_; }
    void setFileModificationDate(std::optional<QDateTime> date) { modificationDate_ = date; }

    void updateChangeCount(ChangeKind kind);
    bool isDocumentEdited() const { return edited_ || !undoStack_.isClean(); }

    QUndoStack& undoStack() { return undoStack_; }

    // Saves the document as a package at `path`: snapshot and write on a worker thread,
    // `done` on the calling (main) thread. Afterwards the document lives at `path`.
    void save(const QString& path, std::function<void(const SaveResult&)> done);
    // The same, on the calling thread (closing, tests).
    SaveResult saveNow(const QString& path);

  private:
    void finishSave(const QString& path, const SaveResult& result);

    std::shared_ptr<DeckDocument> document_;
    std::optional<QString> fileURL_;
    QString fileType_;
    bool isDraft_ = true;
    QString displayName_;
    std::optional<QDateTime> modificationDate_;
    bool edited_ = false;
    QUndoStack undoStack_;
    QObject context_;  // delivers worker results on this object's thread
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The notice for media a save left out: "Projeto salvo sem algumas mídias: " followed by the
// errors' descriptions joined with " "; empty when nothing was left out.
QString skippedMediaNotice(const std::vector<ProjectError>& skipped);

}  // namespace lumora
