// The document window's one history and its unsaved mark under a real X display: typing in
// the Markdown source is a step of the document's undo stack that Ctrl+Z reaches wherever the
// focus is, undoing back to the saved text clears the mark, saving writes the text byte for
// byte, and a damaged editorial state is reported and kept when a deck opens.
#include "document/editorial/ai_editorial_archive.h"
#include "document/file/platform_document.h"
#include "document/session/document_session.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/window/window_support.h"
#include "ui/window/inspector_column.h"
#include "ui/window/markdown_editor.h"
#include "ui/window/slide_sidebar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;

const QByteArray kDeck = "# Primeiro slide\n\nTexto.\n\n---\n\n# Dois\n";

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void saveWindow(QWidget& widget, const std::string& name) {
    runEvents(100);
    const QPixmap pixmap = widget.screen()->grabWindow(widget.winId());
    EXPECT_TRUE(pixmap.save(QString::fromStdString(testing::outputPath(name + ".png"))));
}

MarkdownEditor* showSource(DocumentWindow& window) {
    window.session().setPane(EditorPane::source);
    runEvents(50);
    MarkdownEditor* editor = window.inspector()->sourceEditor();
    if (editor != nullptr) {
        editor->setFocus();
        runEvents(20);
    }
    return editor;
}

void putCaret(MarkdownEditor& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

// The key as the user presses it: to whatever has the focus in the window.
void press(DocumentWindow& window, QKeySequence::StandardKey key) {
    const QKeyCombination combination = QKeySequence(key)[0];
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window, combination.key(),
                    combination.keyboardModifiers());
    runEvents(50);
}

// The reported sequence: typing in the source, a click in the slide list, Ctrl+Z there, then
// Ctrl+S writes the package's original bytes; the unsaved mark follows the history.
TEST(DocumentHistory, SourceTypingIsOneStepUndoneFromTheSlideListAndSavedBytesMatch) {
    testing::useAppStyle();
    testing::ControllerFixture fixture;
    fixture.scratch.write(QStringLiteral("deck.lumora/presentation.md"), kDeck);
    fixture.scratch.write(QStringLiteral("deck.lumora/configuration.json"), R"({"version": 1})");
    const QString package = fixture.scratch.path(QStringLiteral("deck.lumora"));
    DocumentWindow* window = fixture.controller->open(package);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    runEvents(100);
    EXPECT_FALSE(window->isWindowModified());
    const QString original = QString::fromUtf8(kDeck);
    ASSERT_EQ(window->session().document()->text(), original);

    MarkdownEditor* editor = showSource(*window);
    ASSERT_NE(editor, nullptr);
    putCaret(*editor, int(QStringLiteral("# Primeiro slide").size()));
    QTest::keyClicks(editor, QStringLiteral(" editado"));
    runEvents(50);
    const QString edited = QString(original).replace(QStringLiteral("# Primeiro slide"),
                                                     QStringLiteral("# Primeiro slide editado"));
    EXPECT_EQ(window->session().document()->text(), edited);
    EXPECT_TRUE(window->isWindowModified());
    // Eight keys, one step, named in the Editar menu.
    EXPECT_EQ(window->document().undoStack().count(), 1);
    EXPECT_EQ(window->undoAction()->text(), QStringLiteral("Desfazer Editar apresentação"));
    saveWindow(*window, "history_typed");

    SlideSidebar& list = *window->sidebar();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(0)).center());
    runEvents(100);
    ASSERT_TRUE(list.isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == &list);
    press(*window, QKeySequence::Undo);
    EXPECT_EQ(window->session().document()->text(), original);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->redoAction()->text(), QStringLiteral("Refazer Editar apresentação"));
    EXPECT_EQ(editor->toPlainText(), original);

    // Ctrl+Shift+Z from the source brings the typing back; Ctrl+Z there takes it away again,
    // both through the document's history.
    editor->setFocus();
    runEvents(20);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    runEvents(50);
    EXPECT_EQ(window->session().document()->text(), edited);
    EXPECT_TRUE(window->isWindowModified());
    press(*window, QKeySequence::Undo);
    EXPECT_EQ(window->session().document()->text(), original);

    press(*window, QKeySequence::Save);
    EXPECT_EQ(fileBytes(package + QStringLiteral("/presentation.md")), kDeck);
    EXPECT_FALSE(window->isWindowModified());

    // A caret moved by the arrows ends a burst: two bursts, two steps.
    putCaret(*editor, int(editor->toPlainText().size()));
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClicks(editor, QStringLiteral("b"));
    runEvents(50);
    EXPECT_TRUE(window->session().document()->text().endsWith(QStringLiteral("ba")));
    EXPECT_TRUE(window->isWindowModified());
    press(*window, QKeySequence::Undo);
    EXPECT_TRUE(window->session().document()->text().endsWith(QStringLiteral("\na")));
    press(*window, QKeySequence::Undo);
    EXPECT_EQ(window->session().document()->text(), original);
    EXPECT_FALSE(window->isWindowModified());
    fixture.chooser.answers.push_back(DocumentChooser::SaveAnswer::discard);
    window->close();
    EXPECT_EQ(fixture.chooser.questions, 0);
}

// A Markdown file opens as an unsaved package: the mark shows from the start, as the close
// question would ask. A character changed and changed back, then saved as a package, gives
// the file's own bytes.
TEST(DocumentHistory, AnOpenedMarkdownFileIsMarkedAndSavesItsOwnBytes) {
    testing::useAppStyle();
    testing::ControllerFixture fixture;
    const QString path = fixture.scratch.write(QStringLiteral("notas.md"), kDeck);
    DocumentWindow* window = fixture.controller->open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(waitUntil([&] { return window->isWindowModified(); }, 2000));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("notas")));
    EXPECT_TRUE(window->document().isDocumentEdited());

    MarkdownEditor* editor = showSource(*window);
    ASSERT_NE(editor, nullptr);
    putCaret(*editor, 2);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("P"));
    runEvents(50);
    EXPECT_EQ(window->session().document()->text(), QString::fromUtf8(kDeck));
    EXPECT_TRUE(window->isWindowModified());

    const QString package = fixture.scratch.path(QStringLiteral("notas.lumora"));
    fixture.chooser.packages.push_back(package);
    press(*window, QKeySequence::Save);
    EXPECT_EQ(fileBytes(package + QStringLiteral("/presentation.md")), kDeck);
    EXPECT_EQ(fileBytes(path), kDeck);
    EXPECT_FALSE(window->isWindowModified());
    window->close();
    EXPECT_EQ(fixture.chooser.questions, 0);
}

// A damaged editorial state is reported once the deck opens, and the file is kept aside
// before the window writes any state of its own.
TEST(DocumentHistory, ADamagedEditorialStateIsReportedAndKept) {
    testing::useAppStyle();
    testing::ControllerFixture fixture;
    fixture.scratch.write(QStringLiteral("deck.lumora/presentation.md"), kDeck);
    fixture.scratch.write(QStringLiteral("deck.lumora/configuration.json"), R"({"version": 1})");
    const QString package = fixture.scratch.path(QStringLiteral("deck.lumora"));
    const AIEditorialArchive archive(fixture.scratch.path(QStringLiteral("Editorial")));
    const QByteArray damaged = R"({"conversations": [{"id": "x", "turns": [{"role": "narr)";
    QDir().mkpath(archive.directory());
    fixture.scratch.write(
        QStringLiteral("Editorial/") + QFileInfo(archive.fileURL(package)).fileName(), damaged);

    DocumentWindow* window = fixture.controller->open(package);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(waitUntil([&] { return window->alert() != nullptr; }, 3000));
    EXPECT_TRUE(window->alert()->informativeText().startsWith(
        QStringLiteral("Não foi possível carregar as observações editoriais: O arquivo de "
                       "observações editoriais não é válido. Ele foi guardado como ")))
        << window->alert()->informativeText().toStdString();
    runEvents(100);
    EXPECT_TRUE(window->alert()->grab().save(
        QString::fromStdString(testing::outputPath("history_damaged_editorial.png"))));
    window->alert()->button(QMessageBox::Ok)->click();
    runEvents(50);

    // The checklist writes its new state at once.
    AIEditorialState state;
    state.summary = QStringLiteral("Nova revisão");
    window->session().editorial().setState(state);
    EXPECT_EQ(archive.read(package), state);
    press(*window, QKeySequence::Save);
    const QStringList kept =
        QDir(archive.directory()).entryList({QStringLiteral("*.damaged-*.json")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(fileBytes(QDir(archive.directory()).filePath(kept.front())), damaged);
    window->close();
}

}  // namespace
}  // namespace lumora
