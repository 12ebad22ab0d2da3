// The application's documents: one window per open document, the documents recorded at each
// window close and at quit, and the start that opens the arguments, else the recorded
// documents that still exist, else a new blank deck. Opening a document that is already
// open raises its window. It also holds the program's one window of assisted creation.
#pragma once

#include "ui/window/document_window.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class DeckDocument;
class Defaults;
class DocumentChooser;
class SecretStore;

namespace ui {
class AICreationView;
}

class DocumentController final : public QObject, public DocumentCommands {
  public:
    static inline const QString recordedKey = QStringLiteral("openDocuments");

    struct Environment {
        Defaults* defaults = nullptr;
        std::shared_ptr<SecretStore> secrets;
        DocumentChooser* chooser = nullptr;
        InspectorPaneProviders panes;
        // For tests: the presentation and the editorial folder of every window.
        std::function<std::unique_ptr<PresentationControlling>()> makePresentation;
        QString editorialFolder;
    };

    explicit DocumentController(Environment environment);
    ~DocumentController() override;

    // Opens `paths`; without any, the recorded documents that still exist; with none of
    // those either, a new document. Returns the windows shown.
    void start(const QStringList& paths);
    // Opens the document at `path` or raises its window; reports a failure unless quiet.
    DocumentWindow* open(const QString& path, bool quiet = false);
    // A new document from the blank deck.
    DocumentWindow* create();
    // A new untitled window over a document made elsewhere (assisted creation's result).
    DocumentWindow* create(std::shared_ptr<DeckDocument> document);

    // Files handed over by a second start: each opens or raises its window; none raises the
    // newest window.
    void handOver(const QStringList& paths);

    void newDocument() override;
    void openDocument() override;
    void createWithAssistance() override;
    void quit() override;
    // Closes the windows one at a time in their order, each asking about unsaved changes,
    // records the documents open when it began under the files their answers left them
    // with, and ends the program once every one has closed. False
    // when the quit stopped at a window that stays open (its question was cancelled, its
    // save failed, or a quit was already asking): that window and the later ones stay as
    // they are.
    bool closeAllAndQuit();

    // Records the files of the open windows, or `paths`, as the documents to reopen.
    void record();
    void record(const QStringList& paths);
    QStringList recorded() const;
    // The open windows, oldest first.
    const std::vector<std::unique_ptr<DocumentWindow>>& windows() const { return windows_; }
    DocumentWindow* windowFor(const QString& path) const;
    // The window of assisted creation while it is open; one per program.
    ui::AICreationView* creationWindow() const;

  private:
    DocumentWindow* show(std::unique_ptr<PlatformDocument> document);
    // Fits a new window to the screen, a step away from the newest open one.
    void place(DocumentWindow& window) const;
    void closed(DocumentWindow* window);

    Environment environment_;
    std::vector<std::unique_ptr<DocumentWindow>> windows_;
    // Closed windows until their deferred deletion has run.
    std::vector<QPointer<DocumentWindow>> leaving_;
    // Deleted when closed: reopening restores the generation from its work file.
    QPointer<ui::AICreationView> creation_;
    // While a quit closes the windows: a closing window does not record the documents, which
    // stay those open when the quit began, with the files their windows had as they closed.
    bool quitting_ = false;
    struct QuitWindow {
        const DocumentWindow* window = nullptr;
        std::optional<QString> file;
    };
    std::vector<QuitWindow> quitWindows_;
};

// The same file however it is named: the canonical path when it exists.
QString canonicalDocumentPath(const QString& path);

}  // namespace lumora
