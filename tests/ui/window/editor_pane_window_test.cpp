// The program's own inspector panes in a real document window under a real X display: the
// slide editor pane follows the arrow keys and the focused slide row, and its diagram sheet
// draws a Mermaid flowchart through the diagram engine. Screenshots go to the output.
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
#include "ui/window/slide_sidebar.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEvents;
using testing::waitUntil;

struct EditorPaneFixture {
    testing::ControllerFixture controller{inspectorPanes(nullptr)};
    DocumentWindow* window = nullptr;

    EditorPaneFixture() {
        testing::useAppStyle();
        controller.chooser.opens.push_back(testing::writeShowcase(controller.scratch));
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
