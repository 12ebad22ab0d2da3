// The document window with a real session under a real X display: opening through the
// chooser, the slide list, the source editor reaching the stage, presenting, undo, closing
// with a pending edit, the inspector's panes, the toolbar's states, the export options of the
// export menu, the AI connection from the file menu, the preview sheet's image adjustments (a
// knob drag is one undo step) and the guide. Screenshots go to the output.
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "document/file/deck_document.h"
#include "document/file/platform_document.h"
#include "document/session/document_session.h"
#include "export/export_service.h"
#include "export/save_panel.h"
#include "gpu/presentation_controller.h"
#include "look/theme.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/window/window_support.h"
#include "ui/ai/ai_connection_view.h"
#include "ui/controls/parameter_knob.h"
#include "ui/creation/ai_creation_view.h"
#include "ui/stage/presenter_notes_panel.h"
#include "ui/stage/slide_stage.h"
#include "ui/window/guide_sheet.h"
#include "ui/window/image_adjustment_controls.h"
#include "ui/window/inspector_column.h"
#include "ui/window/markdown_editor.h"
#include "ui/window/native_preview_sheet.h"
#include "ui/window/preview_column.h"
#include "ui/window/slide_sidebar.h"
#include "ui/window/window_toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;

void saveWindow(QWidget& widget, const std::string& name) {
    runEvents(100);
    const QPixmap pixmap = widget.screen()->grabWindow(widget.winId());
    EXPECT_TRUE(pixmap.save(QString::fromStdString(testing::outputPath(name + ".png"))));
}

// The entry of a menu (or of one of its submenus) whose text starts with `text`.
QAction* entry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text().startsWith(text)) {
            return action;
        }
        if (action->menu() != nullptr) {
            if (QAction* found = entry(*action->menu(), text)) {
                return found;
            }
        }
    }
    return nullptr;
}

QMenu* menuBarMenu(QMainWindow& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Opens a menu on screen as the user does, so it reads its state, and closes it again.
void openAndClose(QMenu& menu) {
    menu.popup(QPoint(40, 40));
    runEvents(50);
    menu.hide();
}

// Waits until the stage shows a new image.
bool stageChanges(DocumentWindow& window, qint64 before) {
    return waitUntil(
        [&] {
            return window.previewColumn()->stage()->shownImage().cacheKey() != before &&
                   !window.previewColumn()->stage()->shownImage().isNull();
        },
        15'000);
}

struct WindowFixture : testing::ControllerFixture {
    DocumentWindow* window = nullptr;

    WindowFixture() {
        testing::useAppStyle();
        const QString path = testing::writeShowcase(scratch);
        chooser.opens.push_back(path);
        controller->openDocument();
        EXPECT_EQ(controller->windows().size(), 1u);
        window = controller->windows().front().get();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    DocumentSession& session() const { return window->session(); }
};

TEST(DocumentWindow, OpensTypesPresentsUndoesAndClosesWithEveryEdit) {
    WindowFixture fixture;
    DocumentWindow& window = *fixture.window;
    DocumentSession& session = fixture.session();
    ASSERT_EQ(session.deck().slides.get().size(), 6u);
    EXPECT_EQ(window.size(), QSize(1440, 900));
    EXPECT_EQ(window.minimumSize(), QSize(1240, 660));
    EXPECT_EQ(window.inspector()->width(), InspectorColumn::columnWidth);
    ASSERT_TRUE(
        waitUntil([&] { return !window.previewColumn()->stage()->shownImage().isNull(); }, 15'000));

    // Click slide 3 in the list.
    SlideSidebar& list = *window.sidebar();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(session.index(), 2);
    runEvents(50);
    EXPECT_EQ(window.previewColumn()->counterLabel()->text(), QStringLiteral("03 / 06"));

    // The source pane: typing reaches the document and a new stage image follows.
    session.setPane(EditorPane::source);
    runEvents(50);
    MarkdownEditor* editor = window.inspector()->sourceEditor();
    ASSERT_NE(editor, nullptr);
    const QString original = session.document()->text();
    const qint64 before = window.previewColumn()->stage()->shownImage().cacheKey();
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(editor->toPlainText().indexOf(QStringLiteral("## Código")) + 9));
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor, QStringLiteral(" novo"));
    EXPECT_TRUE(session.document()->text().contains(QStringLiteral("## Código novo")));
    EXPECT_TRUE(stageChanges(window, before));
    EXPECT_TRUE(window.isWindowModified());

    // Ctrl+Z in the source restores the text.
    for (int i = 0; i < 5 && session.document()->text() != original; ++i) {
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(session.document()->text(), original);

    // Ctrl+Return presents; Escape (the show's own key) ends it.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(window.presentation().isPresenting());
    ASSERT_TRUE(waitUntil(
        [&] { return window.toolbar()->presentButton()->text() == QStringLiteral("Encerrar"); },
        2000));
    EXPECT_EQ(window.previewColumn()->statusLabel()->text(), QStringLiteral("NO PALCO"));
    auto& controller = static_cast<PresentationController&>(window.presentation());
    ASSERT_NE(controller.window(), nullptr);
    waitUntil([&] { return controller.isIdle(); }, 10'000);
    QTest::keyClick(controller.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window.presentation().isPresenting(); }, 5000));
    EXPECT_TRUE(waitUntil(
        [&] { return window.toolbar()->presentButton()->text() == QStringLiteral("Apresentar"); },
        2000));

    // A model edit 0.1 s before closing still reaches the document.
    session.slide()->notes.set(QStringLiteral("Nota de última hora"));
    runEvents(100);
    fixture.chooser.answers.push_back(DocumentChooser::SaveAnswer::discard);
    window.close();
    EXPECT_TRUE(session.document()->text().contains(QStringLiteral("Nota de última hora")));
    EXPECT_EQ(fixture.chooser.questions, 1);
}

TEST(DocumentWindow, ScreenshotWithNotesDockedAndToolbarStates) {
    WindowFixture fixture;
    DocumentWindow& window = *fixture.window;
    DocumentSession& session = fixture.session();
    session.setShowNotes(true);
    session.setPane(EditorPane::source);
    ASSERT_TRUE(
        waitUntil([&] { return !window.previewColumn()->stage()->shownImage().isNull(); }, 15'000));
    ASSERT_TRUE(waitUntil([&] { return window.toolbar()->exportButton()->isEnabled(); }, 5000));
    EXPECT_NE(window.previewColumn()->dockedNotes(), nullptr);
    // The slide caption and its menu stay with every pane.
    EXPECT_TRUE(window.previewColumn()->captionLabel()->isVisible());
    EXPECT_EQ(window.previewColumn()->captionLabel()->text(), QStringLiteral("SLIDE 01 / 06"));
    EXPECT_FALSE(window.previewColumn()->pendingLabel()->isVisible());
    runEvents(600);
    saveWindow(window, "window_showcase");

    session.setPane(EditorPane::editor);
    runEvents(50);
    // No editor pane registered: the first registered pane (here the source) is shown and the
    // session's choice is left as it is.
    EXPECT_EQ(window.inspector()->shownPane(), EditorPane::source);
    EXPECT_EQ(session.pane(), EditorPane::editor);
    EXPECT_EQ(window.inspector()->card(EditorPane::editor), nullptr);
    EXPECT_EQ(window.previewColumn()->captionLabel()->text(), QStringLiteral("SLIDE 01 / 06"));

    // The assistant's caption counts the checklist's pending remarks as they change.
    AIEditorialState remarks;
    for (const auto status : {AIEditorialItem::Status::pending, AIEditorialItem::Status::pending,
                              AIEditorialItem::Status::dismissed}) {
        remarks.items.push_back({QUuid::createUuid(), {}, QStringLiteral("nota"), status, {}});
    }
    session.setPane(EditorPane::assistant);
    session.editorial().setState(remarks);
    runEvents(50);
    EXPECT_EQ(window.previewColumn()->pendingLabel()->text(), QStringLiteral("2 PENDENTES"));
    EXPECT_TRUE(window.previewColumn()->pendingLabel()->isVisible());
    EXPECT_EQ(window.previewColumn()->captionLabel()->text(), QStringLiteral("SLIDE 01 / 06"));
    EXPECT_TRUE(window.previewColumn()->captionLabel()->isVisible());
    session.editorial().setStatus(AIEditorialItem::Status::resolved, {remarks.items[0].id},
                                  session.deck());
    runEvents(50);
    EXPECT_EQ(window.previewColumn()->pendingLabel()->text(), QStringLiteral("1 PENDENTE"));
    session.setPane(EditorPane::editor);
    runEvents(50);

    // Notes: detached they leave the column; the user closing the panel docks them again.
    window.previewColumn()->detachNotes();
    runEvents(50);
    EXPECT_EQ(window.previewColumn()->dockedNotes(), nullptr);
    ASSERT_NE(window.notesPanel().panel(), nullptr);
    window.notesPanel().panel()->close();
    runEvents(50);
    EXPECT_FALSE(session.notesDetached());
    EXPECT_TRUE(session.showNotes());
    EXPECT_NE(window.previewColumn()->dockedNotes(), nullptr);

    // An empty deck: nothing to present.
    session.setSourceText(QString());
    runEvents(100);
    EXPECT_FALSE(window.toolbar()->presentButton()->isEnabled());
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(window.presentation().isPresenting());
    EXPECT_EQ(window.previewColumn()->counterLabel()->text(), QStringLiteral("01 / 01"));
}

TEST(DocumentWindow, RegisteredPanesGetCardsAndAlertsClearTheirMessage) {
    InspectorPaneProviders panes;
    int made = 0;
    panes[EditorPane::identity] = std::make_shared<InspectorPaneFactory>(
        [&made](const InspectorPaneContext&) -> std::unique_ptr<QWidget> {
            ++made;
            return std::make_unique<QLabel>(QStringLiteral("identidade"));
        });
    testing::ControllerFixture fixture(panes);
    DocumentWindow* window = fixture.controller->create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    DocumentSession& session = window->session();
    // The first registered pane stands in for the unregistered editor.
    EXPECT_EQ(window->inspector()->shownPane(), EditorPane::identity);
    EXPECT_EQ(made, 1);
    ASSERT_NE(window->inspector()->card(EditorPane::source), nullptr);
    window->inspector()->card(EditorPane::source)->click();
    runEvents(50);
    EXPECT_EQ(session.pane(), EditorPane::source);
    EXPECT_TRUE(window->inspector()->card(EditorPane::source)->isLit());
    EXPECT_FALSE(window->inspector()->card(EditorPane::identity)->isLit());

    session.setNotice(QStringLiteral("Aviso de teste"));
    ASSERT_TRUE(waitUntil([&] { return window->alert() != nullptr; }, 2000));
    EXPECT_EQ(window->alert()->text(), QStringLiteral("Lumora"));
    EXPECT_EQ(window->alert()->informativeText(), QStringLiteral("Aviso de teste"));
    window->alert()->button(QMessageBox::Ok)->click();
    runEvents(50);
    EXPECT_FALSE(session.notice());
}

TEST(DocumentWindow, OpeningAnOpenFileRaisesItsWindowAndRecordsDocuments) {
    testing::ControllerFixture fixture;
    const QString path = testing::writeShowcase(fixture.scratch);
    DocumentWindow* first = fixture.controller->open(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fixture.controller->open(path), first);
    EXPECT_EQ(fixture.controller->windows().size(), 1u);

    // A text file opens as an unsaved project; saving writes a package and the window follows.
    runEvents(50);
    const QString package = fixture.scratch.path(QStringLiteral("Vitrine.lumora"));
    fixture.chooser.packages.push_back(package);
    ASSERT_TRUE(first->save());
    EXPECT_EQ(first->filePath(), package);
    EXPECT_TRUE(QFileInfo(package + "/presentation.md").isFile());
    EXPECT_EQ(first->session().fileURL(), package);
    fixture.controller->record();
    EXPECT_EQ(fixture.controller->recorded(), QStringList{package});

    // A start without arguments opens the recorded ones that still exist.
    testing::ControllerFixture second;
    second.defaults.setValue(DocumentController::recordedKey,
                             QStringList{package, QStringLiteral("/no/such/deck.lumora")});
    second.controller->start({});
    ASSERT_EQ(second.controller->windows().size(), 1u);
    EXPECT_EQ(second.controller->windows().front()->filePath(), canonicalDocumentPath(package));
    EXPECT_TRUE(second.chooser.errors.empty());

    // Nothing recorded: a new blank deck.
    testing::ControllerFixture third;
    third.controller->start({});
    ASSERT_EQ(third.controller->windows().size(), 1u);
    EXPECT_FALSE(third.controller->windows().front()->filePath());

    // A document made elsewhere (assisted creation) opens untitled in a window of its own.
    AIEditorialState checklist;
    checklist.summary = QStringLiteral("Revisão");
    const auto made = DeckDocument::create(QStringLiteral("# Gerada\n"), checklist);
    third.controller->create(made);
    ASSERT_EQ(third.controller->windows().size(), 2u);
    DocumentWindow& opened = *third.controller->windows().back();
    EXPECT_FALSE(opened.filePath());
    EXPECT_EQ(opened.session().document(), made);
    EXPECT_EQ(opened.session().editorial().state().summary, QStringLiteral("Revisão"));
}

// Each new document window opens a step below and to the right of the newest one, within the
// screen: on this display a window opened exactly over another is not shown at all.
TEST(DocumentWindow, ASecondWindowOpensBesideTheFirstWithinTheScreen) {
    testing::ControllerFixture fixture;
    const QString other =
        fixture.scratch.write(QStringLiteral("outro.md"), QByteArray("# Outro deck\n\nTexto\n"));
    DocumentWindow* first = fixture.controller->open(testing::writeShowcase(fixture.scratch));
    ASSERT_NE(first, nullptr);
    DocumentWindow* second = fixture.controller->open(other);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(waitUntil([&] { return second->isVisible(); }));
    runEvents(100);
    const QRect screen = second->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(first->frameGeometry()));
    EXPECT_TRUE(screen.contains(second->frameGeometry()));
    EXPECT_NE(second->pos(), first->pos());
}

TEST(DocumentWindow, FilePanelsOpenBesideTheDeckOrInTheDocumentsFolder) {
    testing::ControllerFixture fixture;
    const QString deck =
        fixture.scratch.write(QStringLiteral("Aulas/vitrine.md"), testing::showcaseDeck().toUtf8());
    const QString deckFolder = QFileInfo(deck).absolutePath();
    ASSERT_NE(deckFolder, QDir::currentPath());
    DocumentWindow* window = fixture.controller->open(deck);
    ASSERT_NE(window, nullptr);
    // The Markdown file becomes an unsaved project of its own once the window is bound.
    runEvents(50);
    ASSERT_FALSE(window->document().fileURL());

    // Save as starts beside the Markdown file; once the package lives elsewhere, the export
    // panels follow it.
    const QString package = fixture.scratch.path(QStringLiteral("Arquivo/Vitrine.lumora"));
    QDir().mkpath(QFileInfo(package).absolutePath());
    fixture.chooser.packages.push_back(package);
    ASSERT_TRUE(window->saveAs());
    ASSERT_EQ(fixture.chooser.folders.size(), 1u);
    EXPECT_EQ(fixture.chooser.folders.back(), deckFolder);
    (void)window->exporter().chooseDestination(SavePanel{"Vitrine.pdf", "pdf", {}, {}, false});
    EXPECT_EQ(fixture.chooser.folders.back(), QFileInfo(package).absolutePath());

    // A new deck has no folder of its own: the documents folder (the home folder without one).
    DocumentWindow* blank = fixture.controller->create();
    EXPECT_FALSE(blank->saveAs());
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir()) {
        documents = QDir::homePath();
    }
    EXPECT_EQ(fixture.chooser.folders.back(), documents);
}

// The export menu's entry with this text.
QAction* exportAction(DocumentWindow& window, const QString& text) {
    for (QAction* action : window.toolbar()->exportButton()->menu()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Waits for the window's alert, saves it, checks its texts and dismisses it.
void dismissAlert(DocumentWindow& window, const QString& title, const QString& message,
                  const std::string& screenshot = {}) {
    ASSERT_TRUE(waitUntil([&] { return window.alert() != nullptr; }, 5000));
    QMessageBox* alert = window.alert();
    // The title is the heading, shown whole; the title bar names the program.
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Lumora"));
    EXPECT_EQ(alert->text(), title);
    EXPECT_EQ(alert->informativeText(), message);
    if (!screenshot.empty()) {
        runEvents(100);
        EXPECT_TRUE(alert->grab().save(QString::fromStdString(testing::outputPath(screenshot))));
    }
    alert->button(QMessageBox::Ok)->click();
    runEvents(50);
}

TEST(DocumentWindow, PlainMarkdownFillsANewFolderAndExportsNameTheMediaLeftOut) {
    testing::useAppStyle();
    testing::ControllerFixture fixture;
    const QString deck = fixture.scratch.write(
        QStringLiteral("Aulas/aula.md"),
        QByteArrayLiteral("# Aula\n\n![](quadro.png)\n\n---\n\nVeja ![](../fora.png) aqui\n"));
    fixture.scratch.write(QStringLiteral("Aulas/quadro.png"), testing::pngBytes());
    // Beside the lesson's folder, the author's own; but no picture, so it stays behind.
    fixture.scratch.write(QStringLiteral("fora.png"), QByteArrayLiteral("não é uma imagem"));
    DocumentWindow* window = fixture.controller->open(deck);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(waitUntil([&] { return window->toolbar()->exportButton()->isEnabled(); }, 5000));
    QAction* plain = exportAction(*window, QStringLiteral("Exportar Markdown simples…"));
    QAction* html = exportAction(*window, QStringLiteral("Exportar HTML portátil…"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(html, nullptr);
    testing::ScriptedChooser& chooser = fixture.chooser;
    const QString title = QStringLiteral("Algumas mídias ficaram fora da exportação");
    const QString outside = QStringLiteral("Não encontradas ou ilegíveis:\n• ../fora.png");

    // The proposed folder does not exist yet, nor does the one above it: both are made.
    const QString folder = fixture.scratch.path(QStringLiteral("Saída/Aula"));
    chooser.exports.push_back(SaveChoice{folder, false});
    plain->trigger();
    ASSERT_EQ(chooser.exportPanels.size(), 1u);
    EXPECT_TRUE(chooser.exportPanels.back().fileType.isEmpty());
    EXPECT_EQ(chooser.exportPanels.back().suggestedName, QStringLiteral("Aula"));
    EXPECT_TRUE(chooser.foldersAsked.empty());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Aula.md")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/imagens/quadro.png")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/imagens/fora.png")));
    dismissAlert(*window, title, outside, "export_left_out_notice.png");
    EXPECT_TRUE(window->exporter().leftOutMedia().empty());

    // The folder now holds files: the export asks first, and a refusal replaces nothing.
    QFile::remove(folder + QStringLiteral("/Aula.md"));
    chooser.exports.push_back(SaveChoice{folder, false});
    plain->trigger();
    EXPECT_EQ(chooser.foldersAsked, std::vector<QString>{folder});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Aula.md")));
    runEvents(50);
    EXPECT_EQ(window->alert(), nullptr);
    chooser.exports.push_back(SaveChoice{folder, false});
    chooser.folderAnswers.push_back(true);
    plain->trigger();
    EXPECT_EQ(chooser.foldersAsked.size(), 2u);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Aula.md")));
    dismissAlert(*window, title, outside);

    // The HTML page, written by its job, names the same picture once it is written.
    const QString page = fixture.scratch.path(QStringLiteral("Aula.html"));
    chooser.exports.push_back(SaveChoice{page, false});
    html->trigger();
    ASSERT_TRUE(waitUntil([&] { return !window->exporter().isExporting(); }, 30'000));
    EXPECT_TRUE(QFile::exists(page));
    dismissAlert(*window, title, outside);
}

TEST(DocumentWindow, TheFileMenuOpensTheOneCreationWindowWhoseResultOpensUntitled) {
    testing::ControllerFixture fixture;
    // The creation window keeps its work under the data folder: a scratch one here.
    qputenv("XDG_DATA_HOME", fixture.scratch.path(QStringLiteral("data")).toUtf8());
    DocumentWindow* window = fixture.controller->create();
    QAction* entry = nullptr;
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu() == nullptr || action->text() != QStringLiteral("&Arquivo")) {
            continue;
        }
        for (QAction* item : action->menu()->actions()) {
            if (item->text() == QStringLiteral("Criar com assistência")) {
                entry = item;
            }
        }
    }
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QPointer<ui::AICreationView> creation = fixture.controller->creationWindow();
    ASSERT_NE(creation, nullptr);
    EXPECT_TRUE(creation->isVisible());
    EXPECT_EQ(creation->windowTitle(), QStringLiteral("Criar com assistência"));
    entry->trigger();
    EXPECT_EQ(fixture.controller->creationWindow(), creation.data());

    // The generated deck opens as a new untitled document; the creation window stays.
    creation->context().openDocument(DeckDocument::create());
    ASSERT_EQ(fixture.controller->windows().size(), 2u);
    EXPECT_FALSE(fixture.controller->windows().back()->filePath());
    EXPECT_TRUE(creation->isVisible());

    // Closed, it is gone; the entry builds it again from the work file.
    creation->close();
    runEvents(50);
    EXPECT_TRUE(creation.isNull());
    entry->trigger();
    EXPECT_NE(fixture.controller->creationWindow(), nullptr);
}

TEST(DocumentWindow, TheFileMenuOpensTheOneConnectionSheet) {
    testing::ControllerFixture fixture;
    DocumentWindow* window = fixture.controller->create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QMenu* file = menuBarMenu(*window, QStringLiteral("&Arquivo"));
    ASSERT_NE(file, nullptr);
    QAction* access = entry(*file, QStringLiteral("Acesso ao piloto"));
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->text(), QStringLiteral("Acesso ao piloto…"));
    access->trigger();
    QPointer<QDialog> sheet = window->connectionSheet();
    ASSERT_NE(dynamic_cast<AIConnectionView*>(sheet.data()), nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Acesso ao piloto"));
    runEvents(200);
    saveWindow(*window, "window_connection_sheet");
    // Asked again while it is open: the same sheet.
    access->trigger();
    EXPECT_EQ(window->connectionSheet(), sheet.data());
    sheet->close();
    runEvents(50);
    EXPECT_TRUE(sheet.isNull());
}

// The deck's two export settings from the export menu: each choice is one undo step named
// "Ajustar aparência" written into the deck's header, and the menu reads the deck again each
// time it opens (an undo, a hand-written value).
TEST(DocumentWindow, TheExportMenuSetsTheDecksExportOptions) {
    WindowFixture fixture;
    DocumentWindow& window = *fixture.window;
    DocumentSession& session = fixture.session();
    QUndoStack& undo = window.document().undoStack();
    QMenu* exports = window.toolbar()->exportButton()->menu();
    ASSERT_NE(exports, nullptr);
    QAction* effect = entry(*exports, QStringLiteral("Incluir efeito de tela no PDF"));
    QAction* seconds = entry(*exports, QStringLiteral("Tempo de cada slide no vídeo"));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(seconds, nullptr);
    ASSERT_NE(seconds->menu(), nullptr);
    EXPECT_TRUE(effect->isCheckable());
    // Beside the exports they change: the effect under the PDF, the seconds over the video.
    const QList<QAction*> order = exports->actions();
    EXPECT_EQ(order.indexOf(effect),
              order.indexOf(entry(*exports, QStringLiteral("Exportar PDF"))) + 1);
    EXPECT_EQ(order.indexOf(seconds) + 1,
              order.indexOf(entry(*exports, QStringLiteral("Exportar vídeo"))));

    openAndClose(*exports);
    EXPECT_FALSE(effect->isChecked());
    EXPECT_EQ(seconds->text(), QStringLiteral("Tempo de cada slide no vídeo: 3 s"));
    const int steps = undo.count();
    effect->trigger();
    EXPECT_TRUE(session.includesEffectInPDF());
    EXPECT_EQ(undo.count(), steps + 1);
    EXPECT_EQ(undo.undoText(), QStringLiteral("Ajustar aparência"));
    EXPECT_TRUE(session.document()->text().contains(QStringLiteral("\"effectInPDF\":true")));

    openAndClose(*seconds->menu());
    QAction* five = entry(*seconds->menu(), QStringLiteral("5 s"));
    ASSERT_NE(five, nullptr);
    five->trigger();
    EXPECT_EQ(session.videoSecondsPerSlide(), 5.0);
    EXPECT_EQ(undo.count(), steps + 2);
    EXPECT_EQ(undo.undoText(), QStringLiteral("Ajustar aparência"));
    EXPECT_TRUE(session.document()->text().contains(QStringLiteral("\"secondsPerSlide\":5")));
    openAndClose(*exports);
    EXPECT_EQ(seconds->text(), QStringLiteral("Tempo de cada slide no vídeo: 5 s"));
    openAndClose(*seconds->menu());
    EXPECT_TRUE(entry(*seconds->menu(), QStringLiteral("5 s"))->isChecked());

    // Both undone: the menu shows the deck as it was.
    window.undo();
    window.undo();
    runEvents(100);
    EXPECT_EQ(session.videoSecondsPerSlide(), 3.0);
    EXPECT_FALSE(session.includesEffectInPDF());
    openAndClose(*exports);
    EXPECT_FALSE(effect->isChecked());
    EXPECT_EQ(seconds->text(), QStringLiteral("Tempo de cada slide no vídeo: 3 s"));

    // A value written by hand is offered, checked, in its place among the choices.
    session.setVideoSecondsPerSlide(4.5);
    openAndClose(*seconds->menu());
    QStringList texts;
    for (const QAction* action : seconds->menu()->actions()) {
        texts << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    }
    EXPECT_EQ(texts.join(u' '), QStringLiteral("1 s 2 s 3 s 4,5 s* 5 s 8 s 10 s 15 s 20 s 30 s"));
}

TEST(NativePreviewSheet, AdjustmentsCommitOneStepPerChangeAndOnePerDrag) {
    WindowFixture fixture;
    DocumentWindow& window = *fixture.window;
    DocumentSession& session = fixture.session();
    session.select(4);
    runEvents(50);
    window.showNativePreview();
    auto* sheet = static_cast<NativePreviewSheet*>(window.previewSheet());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->result() && sheet->controls() != nullptr; }, 15'000));
    sheet->adjustmentsToggle()->click();
    runEvents(300);
    saveWindow(*sheet, "preview_sheet");
    EXPECT_EQ(sheet->imagePicker()->count(), 1);
    EXPECT_EQ(sheet->imagePicker()->itemText(0), QStringLiteral("quadro"));

    QUndoStack& undo = window.document().undoStack();
    const int steps = undo.count();
    const auto image = sheet->imageBlocks().front();
    // The same text adds no step; a new one exactly one, named by the controls.
    window.commitImageAlt(image->id, image->imageAlt.peek(), ImageAdjustment::adjustAction);
    EXPECT_EQ(undo.count(), steps);
    sheet->controls()->field(3)->setText(QStringLiteral("50"));
    sheet->controls()->field(3)->applyInput();
    EXPECT_EQ(undo.count(), steps + 1);
    EXPECT_EQ(undo.undoText(), ImageAdjustment::adjustAction);
    EXPECT_TRUE(session.document()->text().contains(QStringLiteral("![inline alpha(0.5)]")));

    // A 50-step knob drag is one undo step; one Ctrl+Z takes all of it back.
    const QString beforeDrag = session.document()->text();
    const int rendersBefore = sheet->renders();
    ui::ParameterKnob* knob = sheet->controls()->knob(2);
    knob->onDragStarted();
    for (int i = 1; i <= 50; ++i) {
        knob->onValueEdited(100 + i);
    }
    knob->onDragEnded();
    EXPECT_EQ(undo.count(), steps + 2);
    // The drag's steps draw the slide again (asset preparation runs on a worker).
    EXPECT_TRUE(waitUntil([&] { return sheet->renders() > rendersBefore; }, 15'000));
    EXPECT_TRUE(session.document()->text().contains(QStringLiteral("150%")));
    undo.undo();
    EXPECT_EQ(session.document()->text(), beforeDrag);
    sheet->reject();
}

TEST(NativePreviewSheet, BackgroundImagesGetTheNoticeAndAMissingSlideFails) {
    testing::ControllerFixture fixture;
    DocumentWindow* window = fixture.controller->create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->session().setSourceText(QStringLiteral("# Fundo\n\n![](fundo.png)\n"));
    runEvents(50);
    window->showNativePreview();
    auto* sheet = static_cast<NativePreviewSheet*>(window->previewSheet());
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRendering() && sheet->renders() > 0; }, 15'000));
    EXPECT_EQ(sheet->imageNotice()->text(),
              QStringLiteral("Imagens de fundo e laterais já aparecem na prévia, mas os ajustes "
                             "de posição valem só para imagens inseridas no conteúdo."));
    EXPECT_EQ(sheet->controls(), nullptr);
    // The slide goes away under the sheet: the drawing fails with the renderer's message.
    window->session().setSourceText(QString());
    ASSERT_TRUE(waitUntil([&] { return sheet->renderError().has_value(); }, 15'000));
    EXPECT_TRUE(sheet->stagePlaceholder()->text().startsWith(
        QStringLiteral("Não foi possível desenhar a prévia nativa")));
    sheet->reject();
}

TEST(GuideSheet, NineEntriesTintedWithTheDeckAccent) {
    WindowFixture fixture;
    fixture.session().setShowGuide(true);
    ASSERT_TRUE(waitUntil([&] { return fixture.window->guideSheet() != nullptr; }, 2000));
    auto* guide = static_cast<GuideSheet*>(fixture.window->guideSheet());
    EXPECT_EQ(GuideSheet::entries().size(), 9u);
    EXPECT_EQ(guide->size(), QSize(620, 650));
    EXPECT_EQ(guide->accent(), Theme::color(Theme::controlAccentHex(QStringLiteral("#FFB000"))));
    runEvents(200);
    saveWindow(*guide, "guide");
    QTest::keyClick(guide, Qt::Key_Return);
    runEvents(50);
    EXPECT_FALSE(fixture.session().showGuide());
}

}  // namespace
}  // namespace lumora
