// Every question the document window asks the user about files: which document to open,
// where to save a package or an export, whether to save before closing, and showing a file
// in the file manager. The window never opens a dialog itself, so tests answer in its place.
// Each panel opens in the `folder` its caller gives (see fileDialogFolder).
#pragma once

#include "document/session/document_session.h"
#include "export/save_panel.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace lumora {

class DocumentChooser : public FileChooser {
  public:
    enum class SaveAnswer { save, discard, cancel };

    // A ".lumora" package, Markdown or text file; none when the user cancels.
    virtual std::optional<QString> chooseDocumentToOpen(QWidget* parent, const QString& folder) = 0;
    // Where to write a package; an existing one only when the user agreed to replace it.
    virtual std::optional<QString> choosePackageLocation(QWidget* parent, const QString& folder,
                                                         const QString& suggestedName) = 0;
    // An export's destination and the panel's option. A folder panel (no file type) takes
    // a new folder by name as well as an existing one.
    virtual std::optional<SaveChoice> chooseExportDestination(QWidget* parent,
                                                              const QString& folder,
                                                              const SavePanel& panel) = 0;
    // Whether an export may write into `folder`, which already holds files that it may
    // replace.
    virtual bool askToWriteIntoFolder(QWidget* parent, const QString& folder) = 0;
    virtual SaveAnswer askToSaveChanges(QWidget* parent, const QString& documentName) = 0;
    virtual void revealFile(const QString& path) = 0;
    // Files of material for assisted creation (text, Markdown, PDF, PPTX, ODP, saved HTML
    // pages), several at once, in the order chosen; none when the user cancels.
    virtual std::optional<QStringList> chooseMaterialFiles(QWidget* parent, const QString& folder) {
        (void)parent, (void)folder;
        return std::nullopt;
    }
    // An alert for a failure the user must know of (a file that cannot be opened).
    virtual void reportError(QWidget* parent, const QString& title, const QString& message) = 0;
};

// The chooser of the running program: file dialogs and message boxes, window-modal.
class DialogChooser final : public DocumentChooser {
  public:
    std::optional<QString> chooseMedia(const QString& title, const QString& folder) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& fileType,
                                          const QString& proposedName,
                                          const QString& folder) override;
    std::optional<QString> chooseDocumentToOpen(QWidget* parent, const QString& folder) override;
    std::optional<QString> choosePackageLocation(QWidget* parent, const QString& folder,
                                                 const QString& suggestedName) override;
    std::optional<SaveChoice> chooseExportDestination(QWidget* parent, const QString& folder,
                                                      const SavePanel& panel) override;
    bool askToWriteIntoFolder(QWidget* parent, const QString& folder) override;
    SaveAnswer askToSaveChanges(QWidget* parent, const QString& documentName) override;
    void revealFile(const QString& path) override;
    std::optional<QStringList> chooseMaterialFiles(QWidget* parent, const QString& folder) override;
    void reportError(QWidget* parent, const QString& title, const QString& message) override;
};

// A picked file inside a package stands for the package: "<x>.lumora/presentation.md" gives
// "<x>.lumora"; other paths are kept.
QString documentPathForPick(const QString& picked);

}  // namespace lumora
