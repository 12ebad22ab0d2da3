// The program's own inspector panes in a real document window under a real X display: the
// slide editor pane follows the arrow keys and the focused slide row, and its diagram sheet
// draws a Mermaid flowchart through the diagram engine; a slide dragged in the list lands
// where its drop line shows, and undo keeps the Markdown pane's place. Screenshots go to the
// output.
#include "app/inspector_panes.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "platform/ai_error.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/window/window_support.h"
#include "ui/editor/ascii_diagram_sheet.h"
#include "ui/editor/slide_editor.h"
#include "ui/editor/slide_inspector.h"
#include "ui/image/image_editing_sheet.h"
#include "ui/window/document_window.h"
#include "ui/window/editor_sheet_hooks.h"
#include "ui/window/inspector_column.h"
#include "ui/window/markdown_editor.h"
#include "ui/window/slide_sidebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;

struct EditorPaneFixture {
    testing::ControllerFixture controller{inspectorPanes(nullptr)};
    DocumentWindow* window = nullptr;

    // Opens the showcase deck, or `deck` written into the scratch folder.
    explicit EditorPaneFixture(const QString& deck = {}) {
        testing::useAppStyle();
        controller.chooser.opens.push_back(
            deck.isEmpty() ? testing::writeShowcase(controller.scratch)
                           : controller.scratch.write(QStringLiteral("Aula.md"), deck.toUtf8()));
        controller.controller->openDocument();
        window = controller.controller->windows().front().get();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    DocumentSession& session() const { return window->session(); }
    ui::SlideInspector* pane() const {
        return dynamic_cast<ui::SlideInspector*>(window->inspector()->paneWidget());
    }
};

TEST(EditorPaneWindow, ArrowsMoveTheEditedSlideAndTheFocusedRowFollows) {
    EditorPaneFixture fixture;
    DocumentWindow& window = *fixture.window;
    DocumentSession& session = fixture.session();
    session.setPane(EditorPane::editor);
    runEvents(50);
    ASSERT_EQ(window.inspector()->shownPane(), EditorPane::editor);
    ui::SlideInspector* pane = fixture.pane();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->editor(), nullptr);
    EXPECT_EQ(pane->editor()->slide(), session.slide());

    // Focus the first row, then walk down and back up with the arrows.
    SlideSidebar& list = *window.sidebar();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(0)).center());
    list.setFocus();
    runEvents(50);
    ASSERT_EQ(session.index(), 0);
    ASSERT_TRUE(list.focusedSlideID());
    // The window's keyboard takes the arrows before the list does; the focused row follows
    // at once, before the list hears of the model change.
    for (const int expected : {1, 2}) {
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(session.index(), expected);
        EXPECT_EQ(list.focusedSlideID(), session.slide()->id);
        runEvents(50);
        ASSERT_NE(fixture.pane()->editor(), nullptr);
        EXPECT_EQ(fixture.pane()->editor()->slide(), session.slide());
    }
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(session.index(), 1);
    EXPECT_EQ(list.focusedSlideID(), session.slide()->id);

    // With a button focused the arrows still move the slide; a text field keeps them.
    QAbstractButton* card = window.inspector()->card(EditorPane::editor);
    ASSERT_NE(card, nullptr);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Down);
    EXPECT_EQ(session.index(), 2);
    runEvents(50);
    auto* field = fixture.pane()->editor()->findChild<QPlainTextEdit*>();
    if (field != nullptr) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Down);
        EXPECT_EQ(session.index(), 2);
    }
    runEvents(200);
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    EXPECT_TRUE(shot.save(QString::fromStdString(testing::outputPath("editor_pane_window.png"))));
}

// A deck of `count` slides titled "Slide 1" … with three points each.
QString numberedSlides(int count) {
    QStringList slides;
    for (int i = 1; i <= count; ++i) {
        slides << QStringLiteral("# Slide %1\n\n- ponto %1a\n- ponto %1b\n- ponto %1c\n").arg(i);
    }
    return slides.join(QStringLiteral("\n---\n\n"));
}

QStringList slideTitles(DocumentSession& session) {
    QStringList titles;
    for (const auto& slide : session.deck().slides.peek()) {
        titles << slide->displayTitle();
    }
    return titles;
}

// The row of `image` (the list's viewport) most covered by pixels near `colour`, with how
// many of its pixels are.
std::pair<int, int> mostLitRow(const QImage& image, const QColor& colour) {
    std::pair<int, int> best{-1, 0};
    for (int y = 0; y < image.height(); ++y) {
        int lit = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            lit += std::abs(pixel.red() - colour.red()) < 40 &&
                   std::abs(pixel.green() - colour.green()) < 40 &&
                   std::abs(pixel.blue() - colour.blue()) < 40;
        }
        if (lit > best.second) {
            best = {y, lit};
        }
    }
    return best;
}

TEST(EditorPaneWindow, ADraggedSlideLandsWhereItsDropLineShows) {
    EditorPaneFixture fixture(numberedSlides(6));
    DocumentSession& session = fixture.session();
    SlideSidebar& list = *fixture.window->sidebar();
    ASSERT_EQ(list.count(), 6);
    const auto centre = [&](int row) { return list.visualItemRect(list.item(row)).center(); };
    const auto top = [&](int row) { return list.visualItemRect(list.item(row)).top(); };
    const auto bottom = [&](int row) { return list.visualItemRect(list.item(row)).bottom(); };

    // Presses row `from`, drags it to `at` in the list's own drag and drops it there; answers
    // where the drop line was and the height it was drawn at.
    const auto dragAndDrop = [&](int from, QPoint at, const std::string& screenshot) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(from));
        runEvents(50);
        EXPECT_EQ(list.currentRow(), from);
        std::optional<int> line;
        int drawnAt = -1;
        auto* drag = new QDrag(&list);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), {});
        drag->setMimeData(data);
        QTimer::singleShot(0, &list, [&] {
            QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(list.viewport(), &enter);
            QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(list.viewport(), &move);
            EXPECT_TRUE(move.isAccepted());
            line = list.dropLineRow();
            const QImage shot = list.viewport()->grab().toImage();
            shot.save(QString::fromStdString(testing::outputPath(screenshot)));
            const QColor accent = list.item(list.currentRow())->foreground().color();
            const auto [y, lit] = mostLitRow(shot, accent);
            if (lit > shot.width() * 3 / 4) {
                drawnAt = y;
            }
            QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(list.viewport(), &drop);
            QDrag::cancel();
        });
        drag->exec(Qt::MoveAction);
        runEvents(50);
        EXPECT_FALSE(list.dropLineRow());
        return std::pair{line, drawnAt};
    };

    // The upper half of a row, on its right side: the slide goes before that row, and the
    // line is drawn in the gap above it.
    const QPoint upperRight(list.viewport()->width() * 3 / 4, centre(3).y() - 3);
    const auto [line, drawnAt] = dragAndDrop(0, upperRight, "slide_list_drop_upper.png");
    EXPECT_EQ(line, 3);
    EXPECT_NEAR(drawnAt, (bottom(2) + top(3)) / 2, 2);
    EXPECT_EQ(slideTitles(session).join(u' '),
              QStringLiteral("Slide 2 Slide 3 Slide 1 Slide 4 Slide 5 Slide 6"));

    // The lower half of a row, on its left side: after that row.
    const QPoint lowerLeft(12, centre(1).y() + 3);
    const auto [lowerLine, lowerDrawnAt] = dragAndDrop(5, lowerLeft, "slide_list_drop_lower.png");
    EXPECT_EQ(lowerLine, 2);
    EXPECT_NEAR(lowerDrawnAt, (bottom(1) + top(2)) / 2, 2);
    EXPECT_EQ(slideTitles(session).join(u' '),
              QStringLiteral("Slide 2 Slide 3 Slide 6 Slide 1 Slide 4 Slide 5"));

    // Below the last row: to the end.
    const auto [endLine, endDrawnAt] =
        dragAndDrop(0, QPoint(40, bottom(5) + 20), "slide_list_drop_end.png");
    EXPECT_EQ(endLine, 6);
    EXPECT_NEAR(endDrawnAt, bottom(5) + 1, 2);
    EXPECT_EQ(slideTitles(session).join(u' '),
              QStringLiteral("Slide 3 Slide 6 Slide 1 Slide 4 Slide 5 Slide 2"));
}

// Undo and redo bring the Markdown pane up to the text without leaving its place: the view
// stays over the same text when the change is in it, and goes to the change when it is not,
// whatever the caret.
TEST(EditorPaneWindow, UndoKeepsTheMarkdownPanesPlaceAndShowsTheChange) {
    EditorPaneFixture fixture(numberedSlides(30));
    DocumentWindow& window = *fixture.window;
    DocumentSession& session = fixture.session();
    session.setPane(EditorPane::source);
    runEvents(50);
    MarkdownEditor* editor = window.inspector()->sourceEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    runEvents(50);
    ASSERT_EQ(editor->textCursor().position(), 0);
    const auto blockOf = [&](const QString& text) {
        return editor->document()->find(text).block();
    };
    const auto inView = [&](const QTextBlock& block) {
        const int first = editor->cursorForPosition(QPoint(0, 0)).block().blockNumber();
        const int last = editor->cursorForPosition(QPoint(0, editor->viewport()->height() - 1))
                             .block()
                             .blockNumber();
        return block.blockNumber() >= first && block.blockNumber() <= last;
    };

    // The pane scrolled to slide 27 by hand, the caret still at the top; an edit of slide 28
    // made elsewhere, then undone.
    QScrollBar& scroll = *editor->verticalScrollBar();
    scroll.setValue(blockOf(QStringLiteral("# Slide 27")).firstLineNumber());
    runEvents(50);
    const int place = scroll.value();
    ASSERT_GT(place, 0);
    session.setSourceText(session.sourceText().replace(QStringLiteral("- ponto 28b\n"),
                                                       QStringLiteral("- ponto 28b alterado\n")));
    session.endSourceTyping();
    runEvents(100);
    EXPECT_EQ(scroll.value(), place);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    runEvents(100);
    ASSERT_FALSE(editor->toPlainText().contains(QStringLiteral("alterado")));
    EXPECT_EQ(scroll.value(), place);
    EXPECT_TRUE(inView(blockOf(QStringLiteral("- ponto 28b"))));
    testing::savePNG(window, "markdown_pane_after_undo");

    // Back at the top, redo brings the change back into view.
    scroll.setValue(0);
    runEvents(50);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    runEvents(100);
    ASSERT_TRUE(editor->toPlainText().contains(QStringLiteral("alterado")));
    EXPECT_GT(scroll.value(), 0);
    EXPECT_TRUE(inView(blockOf(QStringLiteral("- ponto 28b alterado"))));
}

TEST(EditorPaneWindow, DiagramSheetDrawsAFlowchartThroughTheDiagramEngine) {
    EditorPaneFixture fixture;
    fixture.session().setPane(EditorPane::editor);
    runEvents(50);
    ui::SlideEditor* editor = fixture.pane()->editor();
    ASSERT_NE(editor, nullptr);
    editor->showDiagramSheet(AIDiagramRequest::Format::ascii);
    auto* sheet = editor->findChild<ui::ASCIIDiagramSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->setMode(ui::ASCIIDiagramSheet::Mode::mermaid);
    sheet->convertMermaid();
    const QString drawing = sheet->diagramField()->toPlainText();
    for (const QString& label : {QStringLiteral("Ideia"), QStringLiteral("Preparar"),
                                 QStringLiteral("Apresentar"), QStringLiteral("┌")}) {
        EXPECT_TRUE(drawing.contains(label)) << drawing.toStdString();
    }
    runEvents(100);
    testing::savePNG(*sheet, "editor_pane_ascii_sheet");
    sheet->reject();
}

// An image block edited from the pane: the sheet reads the picture through the block editing
// service, and its result, saved where the panel says (the imported deck has no package
// yet), replaces the block as one undo step.
TEST(EditorPaneWindow, ImageEditorFromThePaneReplacesTheBlock) {
    EditorPaneFixture fixture;
    DocumentSession& session = fixture.session();
    session.setPane(EditorPane::editor);
    session.select(4);
    runEvents(50);
    ui::SlideEditor* editor = fixture.pane()->editor();
    ASSERT_NE(editor, nullptr);
    const std::shared_ptr<Block> block = session.slide()->blocks.get().back();
    ASSERT_EQ(block->imagePath.get(), QStringLiteral("quadro.png"));
    const QString saved = fixture.controller.scratch.path(QStringLiteral("editada.png"));
    fixture.controller.chooser.saves.push_back(saved);
    editor->editImage(block);
    auto* sheet = fixture.window->findChild<ui::ImageEditingSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->canCommit(); }, 20'000))
        << sheet->notice().value_or(QString()).toStdString();
    const QPointer<ui::ImageEditingSheet> guard(sheet);
    sheet->commit(false);
    runEvents(50);
    EXPECT_FALSE(guard) << (guard ? guard->notice().value_or(QString()).toStdString() : "");
    EXPECT_FALSE(editor->editingImage());
    EXPECT_EQ(session.undoManager()->undoText(), QStringLiteral("Substituir por imagem editada"));
    const QString path = session.slide()->blocks.get().back()->imagePath.get();
    EXPECT_EQ(fixture.controller.chooser.saveTitles,
              std::vector<QString>{QStringLiteral("Salvar imagem editada")});
    EXPECT_TRUE(path.endsWith(QStringLiteral("editada.png"))) << path.toStdString();
    EXPECT_FALSE(QImage(saved).isNull());
}

// The layout hook reports every label, subgraphs' included, and the size in points; text
// that is no flowchart draws nothing and fails the layout.
TEST(EditorSheetHooks, FlowchartLayoutAndDrawing) {
    const QString clustered =
        QStringLiteral("flowchart TD\n  subgraph S[Etapa]\n    A[Início] -->|sim| B[Fim]\n  end\n");
    const ui::ASCIIFlowchartDrawing layout = ui::layOutASCIIFlowchart(clustered);
    EXPECT_EQ(layout.labels, (QStringList{QStringLiteral("Início"), QStringLiteral("Fim"),
                                          QStringLiteral("sim"), QStringLiteral("Etapa")}));
    EXPECT_GT(layout.laidOutSize.width(), 0);
    EXPECT_GT(layout.laidOutSize.height(), 0);
    const QString drawing = ui::drawASCIIFlowchart(clustered);
    EXPECT_TRUE(drawing.contains(QStringLiteral("Início"))) << drawing.toStdString();
    EXPECT_TRUE(drawing.contains(QStringLiteral("Etapa"))) << drawing.toStdString();

    const QString pie = QStringLiteral("pie\n  \"a\" : 1\n");
    EXPECT_TRUE(ui::drawASCIIFlowchart(pie).isEmpty());
    EXPECT_THROW(ui::layOutASCIIFlowchart(pie), AIError);
}

}  // namespace
}  // namespace lumora
