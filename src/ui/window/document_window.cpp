#include "ui/window/document_window.h"

#include "ai/ai_connection.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "deck/slide_template.h"
#include "document/file/platform_document.h"
#include "document/icon/package_icon_installer.h"
#include "document/icon/package_icon_monitor.h"
#include "document/session/document_save_service.h"
#include "document/session/document_session.h"
#include "export/export_service.h"
#include "export/media/left_out_media.h"
#include "export/video/video_export_service.h"
#include "gpu/presentation_controller.h"
#include "look/theme.h"
#include "platform/app_support.h"
#include "platform/file_dialog_folder.h"
#include "ui/ai/ai_connection_view.h"
#include "ui/editor/slide_navigation_keyboard.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/stage/presenter_notes_panel.h"
#include "ui/window/document_chooser.h"
#include "ui/window/guide_sheet.h"
#include "ui/window/image_adjustment_controls.h"
#include "ui/window/inspector_column.h"
#include "ui/window/native_preview_sheet.h"
#include "ui/window/preview_column.h"
#include "ui/window/progress_sheets.h"
#include "ui/window/slide_sidebar.h"
#include "ui/window/stays_on_top_guard.h"
#include "ui/window/window_toolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QUndoStack>

namespace lumora {

DocumentWindow::DocumentWindow(Environment environment, std::unique_ptr<PlatformDocument> document)
    : environment_(std::move(environment)), document_(std::move(document)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1440, 900);
    setMinimumSize(1240, 660);
    DocumentChooser* chooser = environment_.chooser;
    const SaveChooser saveChooser = [this, chooser](const SavePanel& panel) {
        if (chooser == nullptr) {
            return std::optional<SaveChoice>();
        }
        auto choice = chooser->chooseExportDestination(this, panelFolder(), panel);
        // A folder the export fills: files already there are not replaced unasked.
        if (choice && panel.fileType.isEmpty() &&
            !QDir(choice->path)
                 .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
            !chooser->askToWriteIntoFolder(this, choice->path)) {
            return std::optional<SaveChoice>();
        }
        return choice;
    };
    const auto reveal = [chooser](const QString& path) {
        if (chooser != nullptr) {
            chooser->revealFile(path);
        }
    };

    DocumentSession::Services services;
    auto exporter = std::make_unique<ExportService>(saveChooser);
    exporter_ = exporter.get();
    VideoExport::Environment videoEnvironment;
    videoEnvironment.defaults = environment_.defaults;
    videoEnvironment.searchPath = qEnvironmentVariable("PATH");
    Defaults* defaults = environment_.defaults;
    auto videoExporter = std::make_unique<VideoExportService>(
        saveChooser, VideoExportService::standardExporter(videoEnvironment),
        [defaults] { return VideoExportService::storedSharingChoice(*defaults); }, reveal);
    videoExporter_ = videoExporter.get();
    std::unique_ptr<PresentationControlling> presentation =
        environment_.makePresentation ? environment_.makePresentation()
                                      : std::make_unique<PresentationController>();
    presentation_ = presentation.get();
    services.presentation = std::move(presentation);
    services.exporter = std::move(exporter);
    services.videoExporter = std::move(videoExporter);
    services.iconMonitor = std::make_unique<ProjectDocumentIcon::Monitor>(
        std::make_shared<ThumbnailCacheIconInstaller>());
    services.chooser = chooser;
    const QString editorial = environment_.editorialFolder.isEmpty()
                                  ? AppSupport::path(QStringLiteral("Editorial"))
                                  : environment_.editorialFolder;
    session_ = std::make_unique<DocumentSession>(
        *environment_.defaults, AIEditorialArchive(editorial), std::move(services));
    connection_ = std::make_unique<AIConnection>(*environment_.defaults, environment_.secrets);
    notesPanel_ = std::make_unique<PresenterNotesPanelController>();

    session_->setUndoManager(&document_->undoStack());
    session_->synchronize(document_->document(), document_->fileURL(), false);
    syncedLocation_ = document_->fileURL();
    // Every change of the document text reaches the session. Every edit is a step of the
    // undo stack, so the stack alone says whether the text differs from the saved one.
    textListener_ = document_->document()->registrar().addListener([this](int) { synchronize(); });
    saveBridge_ =
        std::make_unique<DocumentSaveBridge>(session_.get(), [this] { return document_.get(); });
    saveBridge_->requestBinding();

    // Slide list | preview column | inspector.
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    sidebar_ = new SlideSidebar(*session_);
    PreviewColumn::Services previewServices{exporter_,
                                            videoExporter_,
                                            presentation_,
                                            notesPanel_.get(),
                                            [this] { showNativePreview(); },
                                            reveal};
    preview_ = new PreviewColumn(*session_, previewServices);
    InspectorPaneContext context{*session_, ui::deckControlAccent(session_->deck()), *connection_,
                                 [this] { showConnectionSheet(); }};
    inspector_ = new InspectorColumn(*session_, environment_.panes, context);
    auto* workspace = new QWidget;
    auto* row = new QHBoxLayout(workspace);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(preview_, 1);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(255,255,255,26);"));
    row->addWidget(divider);
    row->addWidget(inspector_);
    // Up and Down move between slides; a focused slide row then follows. Behind everything,
    // with a size of its own, outside the layout.
    auto* keyboard = new ui::SlideNavigationKeyboard(workspace);
    keyboard->setSession(session_.get());
    keyboard->onNavigate = [this] { followFocus(); };
    keyboard->setGeometry(0, 0, 1, 1);
    keyboard->lower();
    splitter_->addWidget(sidebar_);
    splitter_->addWidget(workspace);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({230, 1210});
    setCentralWidget(splitter_);

    WindowToolbar::Services toolbarServices{exporter_, videoExporter_, presentation_,
                                            [this] { present(); }};
    toolbar_ = new WindowToolbar(*session_, toolbarServices, this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    buildMenus();

    presentation_->onPresentingChanged = [this] { refreshPresentationState(); };
    // The window stays a plain raster window until its stage first shows a GPU look; the
    // window Qt then makes anew must not cover a running show.
    new StaysOnTopGuard(*this);

    sheetWatcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refreshSheets(); });
    sheetWatcher_->refreshNow();
    titleWatcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refreshTitle(); });
    titleWatcher_->refreshNow();
    connect(&document_->undoStack(), &QUndoStack::cleanChanged, this, [this] { refreshTitle(); });
}

DocumentWindow::~DocumentWindow() {
    presentation_->onPresentingChanged = nullptr;
    disconnect(&document_->undoStack(), nullptr, this, nullptr);
    if (textListener_ != 0) {
        document_->document()->registrar().removeListener(textListener_);
    }
    sheetWatcher_.reset();
    titleWatcher_.reset();
    // Widgets reading the session go before it.
    delete takeCentralWidget();
    delete toolbar_;
    saveBridge_.reset();
    session_.reset();
}

std::optional<QString> DocumentWindow::filePath() const {
    return document_->fileURL();
}

void DocumentWindow::synchronize() {
    if (closed_) {
        return;
    }
    session_->synchronize(document_->document(), document_->fileURL(), false);
}

void DocumentWindow::refreshTitle() {
    (void)session_->deck().meta.get();
    // Binding the platform document may turn a text file into an unsaved package.
    (void)session_->nativeDocument();
    const QString name = document_->displayName().isEmpty() ? QStringLiteral("Sem título")
                                                            : document_->displayName();
    // Both reach the window system even when nothing changed; a keystroke gets here each time.
    const QString title = name + QStringLiteral("[*] — Lumora");
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    if (isWindowModified() != document_->isDocumentEdited()) {
        setWindowModified(document_->isDocumentEdited());
    }
}

void DocumentWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    file->addAction(QStringLiteral("Novo"), QKeySequence::New, this, [this] {
        if (environment_.commands != nullptr) {
            environment_.commands->newDocument();
        }
    });
    file->addAction(QStringLiteral("Abrir…"), QKeySequence::Open, this, [this] {
        if (environment_.commands != nullptr) {
            environment_.commands->openDocument();
        }
    });
    file->addAction(QStringLiteral("Criar com assistência"), this, [this] {
        if (environment_.commands != nullptr) {
            environment_.commands->createWithAssistance();
        }
    });
    file->addAction(QStringLiteral("Acesso ao piloto…"), this, [this] { showConnectionSheet(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Salvar"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(QStringLiteral("Salvar como…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
                    this, [this] { saveAs(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Fechar"), QKeySequence::Close, this, [this] { close(); });
    file->addAction(QStringLiteral("Sair"), QKeySequence::Quit, this, [this] {
        if (environment_.commands != nullptr) {
            environment_.commands->quit();
        }
    });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Editar"));
    undoAction_ = edit->addAction(QStringLiteral("Desfazer"), this, [this] { undo(); });
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = edit->addAction(QStringLiteral("Refazer"), this, [this] { redo(); });
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (const QKeySequence shiftZ(QStringLiteral("Ctrl+Shift+Z")); !redoKeys.contains(shiftZ)) {
        redoKeys.append(shiftZ);
    }
    redoAction_->setShortcuts(redoKeys);
    connect(edit, &QMenu::aboutToShow, this, [this] {
        // A pending edit is the step Undo would take: commit it so the menu can name it.
        session_->flush(false);
        refreshUndoActions();
    });
    QUndoStack* stack = &document_->undoStack();
    connect(stack, &QUndoStack::indexChanged, this, [this] { refreshUndoActions(); });
    refreshUndoActions();
    // Text fields take Ctrl+Z for their own history before any menu shortcut sees it.
    qApp->installEventFilter(this);

    QMenu* slides = menuBar()->addMenu(QStringLiteral("&Slide"));
    bool first = true;
    for (const SlideTemplate slideTemplate : RawEnum<SlideTemplate>::cases) {
        QAction* action = slides->addAction(label(slideTemplate), this, [this, slideTemplate] {
            session_->addSlide(slideTemplate);
        });
        if (first) {
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+N")));
            first = false;
        }
    }

    QMenu* show = menuBar()->addMenu(QStringLiteral("A&presentação"));
    QAction* present = show->addAction(QStringLiteral("Apresentar"));
    present->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Return")), QKeySequence(QStringLiteral("Ctrl+Enter"))});
    connect(present, &QAction::triggered, this, [this] { this->present(); });
    notesPanel_->shareActions({present});
    connect(show, &QMenu::aboutToShow, this,
            [this, present] { present->setEnabled(!session_->deck().slides.get().empty()); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("A&juda"));
    help->addAction(QStringLiteral("Guia"), this, [this] { session_->setShowGuide(true); });
}

void DocumentWindow::refreshUndoActions() {
    const QUndoStack& stack = document_->undoStack();
    undoAction_->setText(stack.canUndo() ? QStringLiteral("Desfazer ") + stack.undoText()
                                         : QStringLiteral("Desfazer"));
    redoAction_->setText(stack.canRedo() ? QStringLiteral("Refazer ") + stack.redoText()
                                         : QStringLiteral("Refazer"));
}

void DocumentWindow::undo() {
    session_->flush(false);
    session_->endSourceTyping();
    document_->undoStack().undo();
}

void DocumentWindow::redo() {
    session_->flush(false);
    session_->endSourceTyping();
    document_->undoStack().redo();
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() ==
                QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
            // Not accepted: the window's Undo and Redo shortcuts take the key.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void DocumentWindow::present() {
    // An empty deck has nothing to show; a running show ends.
    if (!presentation_->isPresenting() && session_->deck().slides.get().empty()) {
        return;
    }
    session_->present(QGuiApplication::screens(), QGuiApplication::primaryScreen());
    refreshPresentationState();
}

void DocumentWindow::refreshPresentationState() {
    const bool presenting = presentation_->isPresenting();
    if (presenting != wasPresenting_) {
        wasPresenting_ = presenting;
        toolbar_->refresh();
        preview_->refresh();
    }
}

void DocumentWindow::refreshSheets() {
    if (closed_) {
        return;
    }
    // Guide.
    if (session_->showGuide() && !guide_) {
        auto* guide = new GuideSheet(*session_, this);
        guide->setAttribute(Qt::WA_DeleteOnClose);
        connect(guide, &QDialog::finished, this, [this] { session_->setShowGuide(false); });
        guide_ = guide;
        guide->open();
    } else if (!session_->showGuide() && guide_) {
        guide_->close();
    }
    // Progress sheets follow the services' flags.
    if (exporter_->isExporting()) {
        if (!exportSheet_) {
            auto* sheet = new ExportProgressSheet(*exporter_, this);
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            exportSheet_ = sheet;
            sheet->open();
        }
        static_cast<ExportProgressSheet*>(exportSheet_.data())->refresh();
        (void)exporter_->progress();
    } else if (exportSheet_) {
        exportSheet_->deleteLater();
        exportSheet_ = nullptr;
    }
    if (videoExporter_->isExporting()) {
        if (!videoSheet_) {
            auto* sheet = new VideoProgressSheet(*videoExporter_, this);
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            videoSheet_ = sheet;
            sheet->open();
        }
        static_cast<VideoProgressSheet*>(videoSheet_.data())->refresh();
        (void)videoExporter_->progress();
        (void)videoExporter_->isOptimizing();
    } else if (videoSheet_) {
        videoSheet_->deleteLater();
        videoSheet_ = nullptr;
    }
    // Alerts, one at a time, in this order; those raised while the window is being built
    // wait until it shows, as a dialog shown before its window would open behind it.
    if (alert_ || !isVisible()) {
        return;
    }
    if (const auto& error = exporter_->error()) {
        showAlert(QStringLiteral("Não foi possível exportar"), *error,
                  [this] { exporter_->clearError(); });
    } else if (const auto& videoError = videoExporter_->error()) {
        showAlert(QStringLiteral("Não foi possível exportar o vídeo"), *videoError,
                  [this] { videoExporter_->clearError(); });
    } else if (const LeftOutMedia& leftOut = exporter_->leftOutMedia(); !leftOut.empty()) {
        showAlert(LeftOutMediaList::title(), LeftOutMediaList::message(leftOut),
                  [this] { exporter_->clearLeftOutMedia(); });
    } else if (const auto& notice = session_->notice()) {
        showAlert(QStringLiteral("Lumora"), *notice, [this] { session_->setNotice(std::nullopt); });
    }
}

void DocumentWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, [this] { sheetWatcher_->refreshNow(); });
}

void DocumentWindow::showAlert(const QString& title, const QString& message,
                               std::function<void()> clear) {
    // The title is the box's heading, where it wraps whole; the window manager's title bar,
    // as wide as the box, would cut a long one short.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Lumora"), message,
                                QMessageBox::Ok, this);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(title);
    box->setInformativeText(message);
    connect(box, &QMessageBox::finished, this, [this, clear] {
        clear();
        // The next message, if any, on the next turn.
        QTimer::singleShot(0, this, [this] { sheetWatcher_->refreshNow(); });
    });
    alert_ = box;
    box->open();
}

bool DocumentWindow::save() {
    const auto path = document_->fileURL();
    if (!path || document_->isDraft() ||
        document_->fileType() != DocumentContentTypes::lumoraProjectIdentifier) {
        return saveAs();
    }
    return writePackage(*path);
}

QString DocumentWindow::panelFolder() const {
    const std::optional<QString>& file = document_->fileURL();
    return fileDialogFolder(file ? file : document_->document()->projectImportSourceURL());
}

bool DocumentWindow::saveAs() {
    if (environment_.chooser == nullptr) {
        return false;
    }
    const QString name = document_->displayName().isEmpty() ? QStringLiteral("Sem título")
                                                            : document_->displayName();
    const auto path =
        environment_.chooser->choosePackageLocation(this, panelFolder(), name + ".lumora");
    return path && writePackage(*path);
}

bool DocumentWindow::writePackage(const QString& path) {
    session_->flush(false);
    const PlatformDocument::SaveResult result = document_->saveNow(path);
    if (!result.succeeded) {
        session_->setNotice(QStringLiteral("Não foi possível salvar: ") + result.error);
        return false;
    }
    if (!result.skippedNotice.isEmpty()) {
        session_->setNotice(result.skippedNotice);
    }
    // A new location: the session follows it.
    if (syncedLocation_ != document_->fileURL()) {
        syncedLocation_ = document_->fileURL();
        synchronize();
    }
    refreshTitle();
    return true;
}

void DocumentWindow::showNativePreview() {
    if (previewSheet_) {
        previewSheet_->raise();
        return;
    }
    auto* sheet = new NativePreviewSheet(
        *session_, document_->undoStack(),
        [this](const QUuid& id, const QString& alt, const QString& action) {
            commitImageAlt(id, alt, action);
        },
        this);
    // One knob drag on one image is one undo step: its changes wait for the drag's end.
    auto open = std::make_shared<bool>(false);
    sheet->onGestureBegan = [this, open] {
        if (!*open) {
            *open = true;
            session_->beginGesture(ImageAdjustment::adjustAction);
        }
    };
    sheet->onGestureEnded = [this, open] {
        if (*open) {
            *open = false;
            session_->endGesture();
        }
    };
    // A sheet closed in the middle of a drag still ends it, so later edits are committed.
    connect(sheet, &QObject::destroyed, this, [this, open] {
        if (*open) {
            *open = false;
            session_->endGesture();
        }
    });
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    previewSheet_ = sheet;
    sheet->open();
}

void DocumentWindow::showConnectionSheet() {
    if (connectionSheet_) {
        return;
    }
    auto* sheet = new AIConnectionView(*connection_, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connectionSheet_ = sheet;
    sheet->open();
}

void DocumentWindow::commitImageAlt(const QUuid& blockID, const QString& alt,
                                    const QString& action) {
    const SlideList& slides = session_->deck().slides.peek();
    const int index = session_->index();
    if (index < 0 || index >= int(slides.size())) {
        return;
    }
    for (const std::shared_ptr<Block>& block : slides[size_t(index)]->blocks.peek()) {
        if (block->id != blockID) {
            continue;
        }
        if (block->imageAlt.peek() == alt) {
            return;
        }
        block->imageAlt.set(alt);
        session_->commit(action);
        return;
    }
}

void DocumentWindow::followFocus() {
    if (!sidebar_->isVisible()) {
        return;
    }
    if (!sidebar_->focusedSlideID()) {
        return;
    }
    const auto slide = session_->slide();
    sidebar_->setFocusedSlideID(slide ? std::optional(slide->id) : std::nullopt);
}

void DocumentWindow::setSlideListVisible(bool visible) {
    sidebar_->setVisible(visible);
}

bool DocumentWindow::settleUnsavedChanges() {
    // Pending model edits first, so the question sees every change.
    session_->flush(false);
    if (!document_->isDocumentEdited() || environment_.chooser == nullptr) {
        return true;
    }
    const QString name = document_->displayName().isEmpty() ? QStringLiteral("Sem título")
                                                            : document_->displayName();
    switch (environment_.chooser->askToSaveChanges(this, name)) {
        case DocumentChooser::SaveAnswer::cancel:
            return false;
        case DocumentChooser::SaveAnswer::save:
            return save();
        case DocumentChooser::SaveAnswer::discard:
            return true;
    }
    return false;
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // A second close while the question (or the save it leads to) is open: that question
    // answers for both.
    if (asking_) {
        event->ignore();
        return;
    }
    asking_ = true;
    const bool mayClose = settleUnsavedChanges();
    asking_ = false;
    if (!mayClose) {
        event->ignore();
        return;
    }
    notesPanel_->close();
    session_->flush(false);
    presentation_->stop();
    presentation_->onPresentingChanged = nullptr;
    closed_ = true;
    event->accept();
    if (onClosed) {
        onClosed(this);
    }
}

}  // namespace lumora
