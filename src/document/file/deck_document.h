// The file document of one open deck. It owns the deck text (the only persistent state of a
// deck), registers text-level undo steps, and hands the save a snapshot prepared in advance
// on the main thread, so the saving thread never touches the model. Only ".lumora" packages
// are written; Markdown and text files open as documents whose next save goes to a package.
#pragma once

#include "document/editorial/ai_editorial_checklist.h"
#include "document/file/document_content_type.h"
#include "document/project/lumora_project.h"
#include "platform/observation.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class QUndoStack;

namespace lumora {

class DeckDocument : public std::enable_shared_from_this<DeckDocument> {
  public:
    enum class Property : int { text };

    // What the next package save writes; touched only under the snapshot lock.
    struct PreparedState {
        QString markdown;
        std::optional<QString> assetDirectory;
        std::optional<QByteArray> previewPNG;
        PackageMembers retainedChildren;
        std::optional<QByteArray> configurationData;
        bool loadedAsProject = false;
    };

    struct Snapshot {
        QString markdown;
        std::optional<LumoraProject::Snapshot> project;  // only for the package type
        std::uint64_t generation = 0;                    // which retained members it wrote
    };

    // A new document: without text, the blank deck resource (and its "Examples" folder as
    // asset folder); with text from an import or assisted creation.
    static std::shared_ptr<DeckDocument> create(std::optional<QString> text = std::nullopt,
                                                std::optional<AIEditorialState> editorial = {},
                                                std::optional<QString> importedAssetDirectory = {});
    // Reads a package (or any folder) or a UTF-8 text file. Throws ProjectError or
    // DocumentFileError; makes no document on failure.
    static std::shared_ptr<DeckDocument> read(const QString& path, DocumentContentType type);

    DeckDocument(const DeckDocument&) = delete;
    DeckDocument& operator=(const DeckDocument&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    const QString& text() const { return text_.get(); }
    // Every assignment signals and updates the prepared Markdown.
    void setText(QString text);

    // The one way model edits change the text: one undo step named `action` on `undoStack`
    // (none without a stack). Does not compare old and new text; callers do.
    void replaceText(const QString& text, QUndoStack* undoStack, const QString& action);
    // The same for typing: a replacement of the same `burst` as the step on top of the stack
    // joins that step, so a burst of keystrokes is undone at once.
    void typeText(const QString& text, QUndoStack* undoStack, const QString& action,
                  std::uint64_t burst);

    bool startsWithBundledTour() const { return startsWithBundledTour_; }
    const std::optional<QString>& importedAssetDirectory() const { return importedAssetDirectory_; }
    const std::optional<QString>& projectImportSourceURL() const { return projectImportSourceURL_; }
    // Records the text file an unsaved project came from; the first call wins.
    void adoptProjectImport(const QString& path);
    // The import source's folder, else the imported asset folder.
    std::optional<QString> sourceAssetDirectory() const;

    // The review checklist, made on first use from the initial state.
    AIEditorialChecklist& editorial();
    void replaceEditorial(std::unique_ptr<AIEditorialChecklist> checklist);

    // Called by the save machinery, possibly off the main thread. For a non-package type
    // only the prepared Markdown; for the package the whole member tree (outside the lock).
    Snapshot snapshot(DocumentContentType type);
    // The package tree of a snapshot; throws for a non-package type or a missing package.
    PackageEntry fileWrapper(const Snapshot& snapshot, DocumentContentType type) const;
    // Writes a package snapshot at `path` (safe save) and afterwards keeps the written files
    // as the retained members. Returns the media the save left out.
    std::vector<ProjectError> write(const Snapshot& snapshot, DocumentContentType type,
                                    const QString& path);

    // Locked accessors of the prepared state.
    void setPreparedMarkdown(const QString& markdown);
    void setPreparedResources(const std::optional<QString>& assetDirectory,
                              const std::optional<QByteArray>& previewPNG);
    bool loadedAsProject() const;
    PreparedState preparedState() const;

  private:
    DeckDocument();

    ObservationRegistrar registrar_;
    Tracked<QString, ChangePolicy::always> text_;
    bool startsWithBundledTour_ = false;
    std::optional<QString> importedAssetDirectory_;
    std::optional<QString> projectImportSourceURL_;
    std::unique_ptr<AIEditorialChecklist> editorial_;
    AIEditorialState initialEditorialState_;
    mutable std::mutex snapshotLock_;
    PreparedState preparedState_;
    std::uint64_t retainedGeneration_ = 0;
};

}  // namespace lumora
