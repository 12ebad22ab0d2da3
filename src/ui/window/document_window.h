// The window of one open deck: slide list | preview column | 550-point inspector, the
// toolbar, the menus, and the window-modal sheets and alerts. It owns the per-window state
// (platform document, session, AI connection, notes panel), keeps the session in step with
// the document text and location, and on closing closes the notes panel, commits pending
// edits and ends a running presentation.
#pragma once

#include "ui/window/inspector_pane_provider.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QSplitter;

namespace lumora {

class AIConnection;
class Defaults;
class DeckDocument;
class DocumentChooser;
class DocumentSaveBridge;
class DocumentSession;
class ExportService;
class InspectorColumn;
class PlatformDocument;
class PresentationControlling;
class PresenterNotesPanelController;
class PreviewColumn;
class SecretStore;
class SlideSidebar;
class VideoExportService;
class WindowToolbar;

namespace ui {
class ModelWatcher;
}

// What the application offers every window: the commands that are not the window's own.
class DocumentCommands {
  public:
    virtual ~DocumentCommands() = default;
    virtual void newDocument() = 0;
    virtual void openDocument() = 0;
    // Opens the one window of assisted creation, or raises it when it is open.
    virtual void createWithAssistance() = 0;
    virtual void quit() = 0;
};

class DocumentWindow final : public QMainWindow {
  public:
    struct Environment {
        Defaults* defaults = nullptr;
        std::shared_ptr<SecretStore> secrets;
        DocumentChooser* chooser = nullptr;
        InspectorPaneProviders panes;
        DocumentCommands* commands = nullptr;
        // The full-screen presentation; the program's own when absent.
        std::function<std::unique_ptr<PresentationControlling>()> makePresentation;
        // Where the editorial archive lives; "Lumora/Editorial" in the data folder when empty.
        QString editorialFolder;
    };

    DocumentWindow(Environment environment, std::unique_ptr<PlatformDocument> document);
    ~DocumentWindow() override;

    DocumentSession& session() const { return *session_; }
    PlatformDocument& document() const { return *document_; }
    // Where the file panels open: beside the package or file, or beside the Markdown file an
    // unsaved project came from; the documents folder for a new deck.
    QString panelFolder() const;
    ExportService& exporter() const { return *exporter_; }
    VideoExportService& videoExporter() const { return *videoExporter_; }
    PresentationControlling& presentation() const { return *presentation_; }
    PresenterNotesPanelController& notesPanel() const { return *notesPanel_; }
    SlideSidebar* sidebar() const { return sidebar_; }
    PreviewColumn* previewColumn() const { return preview_; }
    InspectorColumn* inspector() const { return inspector_; }
    WindowToolbar* toolbar() const { return toolbar_; }
    QDialog* guideSheet() const { return guide_; }
    QDialog* previewSheet() const { return previewSheet_; }
    QDialog* exportSheet() const { return exportSheet_; }
    QDialog* videoSheet() const { return videoSheet_; }
    QMessageBox* alert() const { return alert_; }
    // "Acesso ao piloto", while open.
    QDialog* connectionSheet() const { return connectionSheet_; }

    // The file the window shows, absent for an untitled document.
    std::optional<QString> filePath() const;

    // Saves to the document's package, asking for a location when it has none. Returns
    // whether the document was written.
    bool save();
    bool saveAs();
    // Starts or ends the presentation on the chosen screen.
    void present();
    // Opens the native preview sheet of the current slide.
    void showNativePreview();
    // Opens "Acesso ao piloto", the AI service's address and access code, or leaves the open
    // one as it is.
    void showConnectionSheet();
    // Writes an image's new alternative text into the current slide and commits it as one
    // undo step named `action`; an out-of-range slide, an unknown block and an unchanged
    // text do nothing.
    void commitImageAlt(const QUuid& blockID, const QString& alt, const QString& action);
    // The document's one history, whatever has the focus: pending edits are committed first,
    // so the step undone is the latest one.
    void undo();
    void redo();
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    // After arrow-key navigation: a focused slide row follows the current slide.
    void followFocus();
    void setSlideListVisible(bool visible);

    // Called once the window has closed (the documents are recorded then).
    std::function<void(DocumentWindow*)> onClosed;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Keeps the text fields of this window from taking Ctrl+Z for a history of their own.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    // Asks about unsaved changes and saves when told to; false keeps the window open.
    bool settleUnsavedChanges();
    // Flushes and writes the package at `path`; a failure becomes the session's notice.
    bool writePackage(const QString& path);
    void refreshTitle();
    // Names the steps Undo and Redo would take ("Desfazer Editar apresentação").
    void refreshUndoActions();
    void refreshSheets();
    void refreshPresentationState();
    void showAlert(const QString& title, const QString& message, std::function<void()> clear);
    void synchronize();

    Environment environment_;
    std::unique_ptr<PlatformDocument> document_;
    ExportService* exporter_ = nullptr;
    VideoExportService* videoExporter_ = nullptr;
    PresentationControlling* presentation_ = nullptr;
    std::unique_ptr<DocumentSession> session_;
    std::unique_ptr<AIConnection> connection_;
    std::unique_ptr<PresenterNotesPanelController> notesPanel_;
    std::unique_ptr<DocumentSaveBridge> saveBridge_;
    QSplitter* splitter_ = nullptr;
    SlideSidebar* sidebar_ = nullptr;
    PreviewColumn* preview_ = nullptr;
    InspectorColumn* inspector_ = nullptr;
    WindowToolbar* toolbar_ = nullptr;
    QPointer<QDialog> guide_;
    QPointer<QDialog> previewSheet_;
    QPointer<QDialog> exportSheet_;
    QPointer<QDialog> videoSheet_;
    QPointer<QMessageBox> alert_;
    QPointer<QDialog> connectionSheet_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    std::optional<QUuid> focusedSlideID_;
    bool wasPresenting_ = false;
    bool closed_ = false;
    // While the question about unsaved changes, or the save it leads to, is open.
    bool asking_ = false;
    std::uint64_t textListener_ = 0;
    std::optional<QString> syncedLocation_;
    std::unique_ptr<ui::ModelWatcher> sheetWatcher_;
    std::unique_ptr<ui::ModelWatcher> titleWatcher_;
};

}  // namespace lumora
