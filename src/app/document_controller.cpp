#include "app/document_controller.h"

#include "app/window_placement.h"
#include "document/file/deck_document.h"
#include "document/file/document_content_type.h"
#include "document/file/platform_document.h"
#include "platform/defaults.h"
#include "platform/file_dialog_folder.h"
#include "ui/creation/ai_creation_view.h"
#include "ui/window/document_chooser.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace lumora {

QString canonicalDocumentPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

DocumentController::DocumentController(Environment environment)
    : environment_(std::move(environment)) {}

DocumentController::~DocumentController() {
    for (auto& window : windows_) {
        window->onClosed = nullptr;
    }
    for (const QPointer<DocumentWindow>& window : leaving_) {
        delete window.data();
    }
    delete creation_.data();
}

void DocumentController::start(const QStringList& paths) {
    for (const QString& path : paths) {
        open(path);
    }
    if (!paths.isEmpty()) {
        if (windows_.empty()) {
            create();
        }
        return;
    }
    // Recorded documents reopen only while they exist; a bad one is dropped quietly.
    for (const QString& path : recorded()) {
        if (QFileInfo::exists(path)) {
            open(path, true);
        }
    }
    if (windows_.empty()) {
        create();
    }
    record();
}

DocumentWindow* DocumentController::windowFor(const QString& path) const {
    const QString wanted = canonicalDocumentPath(path);
    for (const auto& window : windows_) {
        if (const auto file = window->filePath(); file && canonicalDocumentPath(*file) == wanted) {
            return window.get();
        }
    }
    return nullptr;
}

void DocumentController::handOver(const QStringList& paths) {
    if (paths.isEmpty()) {
        if (!windows_.empty()) {
            DocumentWindow* newest = windows_.back().get();
            newest->show();
            newest->raise();
            newest->activateWindow();
        }
        return;
    }
    for (const QString& path : paths) {
        open(path);
    }
}

DocumentWindow* DocumentController::open(const QString& path, bool quiet) {
    if (DocumentWindow* existing = windowFor(path)) {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    const auto type = DocumentContentTypes::contentType(path);
    try {
        if (!type || !DocumentContentTypes::isReadable(*type)) {
            throw std::runtime_error("O arquivo não é uma apresentação que o Lumora abra.");
        }
        std::shared_ptr<DeckDocument> document = DeckDocument::read(path, *type);
        return show(std::make_unique<PlatformDocument>(document, canonicalDocumentPath(path),
                                                       DocumentContentTypes::identifier(*type)));
    } catch (const std::exception& error) {
        if (!quiet && environment_.chooser != nullptr) {
            environment_.chooser->reportError(
                nullptr,
                QStringLiteral("Não foi possível abrir “%1”").arg(QFileInfo(path).fileName()),
                QString::fromUtf8(error.what()));
        }
        return nullptr;
    }
}

DocumentWindow* DocumentController::create() {
    return create(DeckDocument::create());
}

DocumentWindow* DocumentController::create(std::shared_ptr<DeckDocument> document) {
    return show(std::make_unique<PlatformDocument>(std::move(document), std::nullopt,
                                                   DocumentContentTypes::lumoraProjectIdentifier));
}

DocumentWindow* DocumentController::show(std::unique_ptr<PlatformDocument> document) {
    DocumentWindow::Environment environment;
    environment.defaults = environment_.defaults;
    environment.secrets = environment_.secrets;
    environment.chooser = environment_.chooser;
    environment.panes = environment_.panes;
    environment.commands = this;
    environment.makePresentation = environment_.makePresentation;
    environment.editorialFolder = environment_.editorialFolder;
    auto window = std::make_unique<DocumentWindow>(std::move(environment), std::move(document));
    window->onClosed = [this](DocumentWindow* closedWindow) { closed(closedWindow); };
    DocumentWindow* shown = window.get();
    place(*shown);
    windows_.push_back(std::move(window));
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

void DocumentController::place(DocumentWindow& window) const {
    const DocumentWindow* newest = windows_.empty() ? nullptr : windows_.back().get();
    QScreen* screen = newest != nullptr ? newest->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const WindowPlacement placement = placeDocumentWindow(
        screen->availableGeometry(), window.size(), window.minimumSize(),
        newest != nullptr ? std::optional<QRect>(newest->frameGeometry()) : std::nullopt);
    window.resize(placement.size);
    if (placement.topLeft) {
        window.move(*placement.topLeft);
    }
}

void DocumentController::closed(DocumentWindow* window) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [window](const auto& each) { return each.get() == window; });
    if (found != windows_.end()) {
        // The close is still running inside the window, and a command of the window may be
        // running under it (Sair, then a later question's event loop): it is freed once
        // control is back in the event loop that ran that command, never inside a question.
        std::erase_if(leaving_, [](const QPointer<DocumentWindow>& each) { return each.isNull(); });
        leaving_.emplace_back(found->release());
        windows_.erase(found);
        window->deleteLater();
    }
    // The closed window no longer counts among the open documents; during a quit, its file
    // as its answer left it is what reopens.
    if (!quitting_) {
        record();
        return;
    }
    for (QuitWindow& each : quitWindows_) {
        if (each.window == window) {
            each.file = window->filePath();
        }
    }
}

void DocumentController::record() {
    QStringList paths;
    for (const auto& window : windows_) {
        if (window->filePath()) {
            paths << *window->filePath();
        }
    }
    record(paths);
}

void DocumentController::record(const QStringList& paths) {
    environment_.defaults->setValue(recordedKey, paths);
}

QStringList DocumentController::recorded() const {
    const auto value = environment_.defaults->value(recordedKey);
    return value ? value->toStringList() : QStringList();
}

void DocumentController::newDocument() {
    create();
}

void DocumentController::openDocument() {
    if (environment_.chooser == nullptr) {
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    // Beside the deck of the window in front, if any.
    const auto* front = dynamic_cast<DocumentWindow*>(parent);
    const QString folder = front != nullptr ? front->panelFolder() : fileDialogFolder({});
    if (const auto path = environment_.chooser->chooseDocumentToOpen(parent, folder)) {
        open(*path);
    }
}

ui::AICreationView* DocumentController::creationWindow() const {
    return creation_.data();
}

void DocumentController::createWithAssistance() {
    if (creation_) {
        creation_->show();
        creation_->raise();
        creation_->activateWindow();
        return;
    }
    ui::AICreationView::Environment environment;
    environment.defaults = environment_.defaults;
    environment.secrets = environment_.secrets;
    environment.chooser = environment_.chooser;
    environment.editorialFolder = environment_.editorialFolder;
    // The generated deck opens as a new untitled document; the creation window stays.
    environment.openDocument = [this](std::shared_ptr<DeckDocument> document) {
        create(std::move(document));
    };
    creation_ = new ui::AICreationView(std::move(environment));
    creation_->setAttribute(Qt::WA_DeleteOnClose);
    creation_->show();
    creation_->raise();
    creation_->activateWindow();
}

void DocumentController::quit() {
    closeAllAndQuit();
}

bool DocumentController::closeAllAndQuit() {
    if (quitting_) {
        return false;
    }
    // The documents reopened at the next start are those open as the quit begins, each
    // under the file its answer left it with (a package its save made, none for a new
    // document not saved): each window's file is taken as it closes.
    quitting_ = true;
    quitWindows_.clear();
    for (const auto& window : windows_) {
        quitWindows_.push_back({window.get(), std::nullopt});
    }
    // Each question runs the event loop, which may open windows (a second start handing
    // over files, Novo in another window) or close them: the window to close next is the
    // first one open after every answer, never a position kept across a question. A closed
    // window leaves the list at once.
    while (!windows_.empty()) {
        DocumentWindow* window = windows_.front().get();
        // The question shows over its own document.
        window->raise();
        window->activateWindow();
        if (!window->close()) {
            quitting_ = false;
            quitWindows_.clear();
            // The windows closed so far no longer count.
            record();
            return false;
        }
    }
    quitting_ = false;
    QStringList paths;
    for (const QuitWindow& each : quitWindows_) {
        if (each.file) {
            paths << *each.file;
        }
    }
    quitWindows_.clear();
    record(paths);
    if (creation_) {
        creation_->close();
    }
    QApplication::quit();
    return true;
}

}  // namespace lumora
