// The blocks group and the block cards against a real session: the add menu, the cards'
// editors and actions with their undo steps, the editor actions and their notice line.
#include "ui/editor/blocks_section.h"
#include "deck/block_kind.h"
#include "tests/ui/editor/editor_support.h"
#include "ui/controls/editor_field.h"
#include "ui/editor/block_card.h"
#include "ui/editor/diagram_template.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::EditorFixture;
using testing::spin;

BlockCard* card(EditorFixture& f, std::size_t index) {
    return f.editor()->blocks()->entries().at(index).card;
}

QStringList actionTexts(EditorFixture& f, std::size_t index) {
    QStringList texts;
    for (QPushButton* button : f.editor()->blocks()->entries().at(index).actions) {
        texts << button->text();
    }
    return texts;
}

TEST(BlocksSection, AddMenuListsSheetsThenKindsAndAppendsLast) {
    EditorFixture f(QStringLiteral("# Título\n\nTexto\n"));
    QStringList entries;
    for (QAction* action : f.editor()->blocks()->addMenu()->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    }
    EXPECT_EQ(entries,
              (QStringList{"Diagrama ASCII…", "Diagrama Mermaid / IA…", "Imagem 8-bit / ART…", "—",
                           "Título", "Subtítulo", "Texto", "Lista", "Lista numerada", "Citação",
                           "Imagem", "Tabela", "Diagrama", "Código", "Coluna", "Fim das colunas",
                           "Bloco avançado"}));
    // The focus in a card does not change where the block goes.
    card(f, 0)->textField()->setFocus();
    ASSERT_TRUE(f.choose(f.editor()->blocks()->addMenu(), QStringLiteral("Lista numerada")));
    spin(20);
    const BlockList& blocks = f.slide().blocks.get();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks.back()->kind.get(), BlockKind::numbered);
    EXPECT_EQ(f.undoText(), QStringLiteral("Adicionar lista numerada"));
    EXPECT_EQ(f.editor()->blocks()->entries().size(), 3u);
}

TEST(BlocksSection, EmptySlideShowsItsCaptionAndNoPromptButton) {
    EditorFixture f(QStringLiteral("Só isto\n"));
    EXPECT_FALSE(f.editor()->blocks()->emptyCaption()->isVisible());
    f.click(card(f, 0)->removeButton());
    spin(20);
    ASSERT_TRUE(f.slide().blocks.get().empty());
    EXPECT_EQ(f.undoText(), QStringLiteral("Remover texto"));
    EXPECT_TRUE(f.editor()->blocks()->emptyCaption()->isVisible());
    EXPECT_FALSE(f.editor()->blocks()->artPromptsButton()->isVisible());
}

TEST(BlocksSection, DiagramActionsFollowTheTrimmedLanguage) {
    EditorFixture f(
        QStringLiteral("```ASCII \n+--+\n```\n\n```asciidoc\n= T\n```\n\n"
                       "```mermaid\nflowchart LR\n  A --> B\n```\n"));
    // The info string keeps its spaces; only the trimmed, lower-cased text counts.
    f.slide().blocks.get()[0]->language.set(QStringLiteral(" ASCII "));
    spin(20);
    const QStringList diagram{"Editar diagrama / IA…", "Converter em imagem…"};
    EXPECT_EQ(actionTexts(f, 0), diagram);
    EXPECT_TRUE(actionTexts(f, 1).isEmpty());
    EXPECT_EQ(actionTexts(f, 2), diagram);
    f.click(f.editor()->blocks()->entries()[0].actions[1]);
    ASSERT_EQ(f.imageEditors.size(), 1u);
    EXPECT_EQ(f.bitmapSources.back(), QStringLiteral("+--+"));
    EXPECT_FALSE(f.editor()->imageNotice().has_value());
}

TEST(BlocksSection, FailedEditorActionsShowOneNoticeUntilASuccess) {
    EditorFixture f(
        QStringLiteral("![filme](clip.mp4)\n\n```mermaid\n```\n\n"
                       "![foto](https://example.com/a.png)\n"));
    SlideEditor* editor = f.editor();
    editor->editImage(f.slide().blocks.get()[0]);
    EXPECT_EQ(editor->imageNotice(),
              QStringLiteral("Não foi possível abrir esta imagem. Confira o caminho do arquivo."));
    EXPECT_TRUE(f.imageEditors.empty());
    editor->convertDiagram(f.slide().blocks.get()[1]);
    EXPECT_EQ(editor->imageNotice(), QStringLiteral("Use um diagrama com até 20.000 caracteres "
                                                    "para converter em imagem."));
    EXPECT_TRUE(f.bitmapSources.empty());
    EXPECT_TRUE(editor->blocks()->noticeLabel()->isVisible());
    // A menu sheet leaves the notice; a successful action on any block clears it.
    editor->showDiagramSheet(AIDiagramRequest::Format::ascii);
    EXPECT_TRUE(editor->imageNotice().has_value());
    for (QDialog* sheet : editor->findChildren<QDialog*>()) {
        sheet->reject();
    }
    spin(10);
    EXPECT_FALSE(editor->showingASCII());
    editor->editImage(f.slide().blocks.get()[2]);
    EXPECT_FALSE(editor->imageNotice().has_value());
    ASSERT_EQ(f.imageEditors.size(), 1u);
    const ImageEditorTarget& target = f.imageEditors[0].target;
    ASSERT_TRUE(target.source.has_value());
    EXPECT_EQ(target.source->kind, NativeMediaSource::Kind::image);
    EXPECT_TRUE(target.image.isNull());
    EXPECT_EQ(target.snapshot->path, QStringLiteral("https://example.com/a.png"));
    // Two openings are two items.
    editor->editImage(f.slide().blocks.get()[2]);
    ASSERT_EQ(f.imageEditors.size(), 2u);
    EXPECT_NE(f.imageEditors[0].target.id, f.imageEditors[1].target.id);
}

TEST(BlocksSection, PendingArtPromptGetsItsActionAndTheCount) {
    EditorFixture f(QStringLiteral("# Arte\n\n<!-- ART: um farol em pixel art -->\n"));
    ASSERT_EQ(f.slide().artPrompts().size(), 1u);
    EXPECT_EQ(actionTexts(f, 1), QStringList{"Editar prompt e gerar imagem…"});
    EXPECT_NE(card(f, 1)->artPreview(), nullptr);
    EXPECT_TRUE(f.editor()->blocks()->artPromptsButton()->isVisible());
    EXPECT_TRUE(
        f.editor()->blocks()->artPromptsButton()->text().endsWith("Image Prompt Blocks (1)"));
    f.click(f.editor()->blocks()->artPromptsButton());
    ASSERT_EQ(f.artSheets.size(), 1u);
    EXPECT_TRUE(f.editor()->showingArt());
    EXPECT_EQ(f.artSheets[0].slide, f.session->slide());
    EXPECT_EQ(f.artSheets[0].documentURL, std::nullopt);
    f.artSheets[0].onClose();
    EXPECT_FALSE(f.editor()->showingArt());
    f.click(card(f, 1)->artPreview());
    ASSERT_EQ(f.imageEditors.size(), 1u);
    ASSERT_TRUE(f.imageEditors[0].target.artPrompt.has_value());
    EXPECT_EQ(f.imageEditors[0].target.artPrompt->prompt, QStringLiteral("um farol em pixel art"));
    EXPECT_FALSE(f.imageEditors[0].target.image.isNull());
}

TEST(BlockCard, TypingIsOneDebouncedStepAndTheKeysFormat) {
    EditorFixture f(QStringLiteral("# Título\n\nUm texto\n"));
    EditorField* paragraph = card(f, 1)->textField();
    ASSERT_NE(paragraph, nullptr);
    paragraph->setFocus();
    paragraph->moveCursor(QTextCursor::End);
    QTest::keyClicks(paragraph, QStringLiteral(" novo"));
    EXPECT_EQ(f.slide().blocks.get()[1]->text.get(), QStringLiteral("Um texto novo"));
    spin(450);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undoText(), QStringLiteral("Editar apresentação"));
    QTextCursor cursor = paragraph->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    paragraph->setTextCursor(cursor);
    f.click(card(f, 1)->boldButton());
    EXPECT_EQ(f.slide().blocks.get()[1]->text.get(), QStringLiteral("Um **texto** novo"));
}

TEST(BlockCard, ListReturnAddsAnEntryAndBackspaceOnAnEmptyOneRemovesIt) {
    EditorFixture f(QStringLiteral("- um\n- dois\n"));
    BlockCard* list = card(f, 0);
    ASSERT_EQ(list->itemFields().size(), 2u);
    EditorField* first = list->itemFields()[0];
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    spin(20);
    const auto& items = f.slide().blocks.get()[0]->items.get();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1]->text.get().isEmpty());
    ASSERT_EQ(list->itemFields().size(), 3u);
    EXPECT_TRUE(list->itemFields()[1]->hasFocus());
    QTest::keyClicks(list->itemFields()[1], QStringLiteral("x"));
    f.click(list->indentButton());
    EXPECT_EQ(f.slide().blocks.get()[0]->items.get()[1]->indent.get(), 1);
    EXPECT_EQ(f.undoText(), QStringLiteral("Aumentar recuo"));
    QTest::keyClick(list->itemFields()[1], Qt::Key_Backspace);
    QTest::keyClick(list->itemFields()[1], Qt::Key_Backspace);
    spin(20);
    EXPECT_EQ(f.slide().blocks.get()[0]->items.get().size(), 2u);
    EXPECT_EQ(f.undoText(), QStringLiteral("Remover item"));
    EXPECT_TRUE(f.document->text().contains(QStringLiteral("- um\n- dois")));
}

TEST(BlockCard, ActionsGoThroughTheSessionWithTheirNames) {
    EditorFixture f(QStringLiteral("# Título\n\nTexto\n\n> Frase\n"));
    f.click(card(f, 1)->moveUpButton());
    EXPECT_EQ(f.slide().blocks.get()[0]->kind.get(), BlockKind::paragraph);
    EXPECT_EQ(f.undoText(), QStringLiteral("Reordenar conteúdo"));
    EXPECT_FALSE(card(f, 0)->moveUpButton()->isEnabled());
    f.click(card(f, 2)->duplicateButton());
    EXPECT_EQ(f.slide().blocks.get().size(), 4u);
    EXPECT_EQ(f.undoText(), QStringLiteral("Duplicar conteúdo"));
    ASSERT_TRUE(f.choose(card(f, 0)->transformMenu(), QStringLiteral("Lista")));
    EXPECT_EQ(f.slide().blocks.get()[0]->kind.get(), BlockKind::bullets);
    EXPECT_EQ(f.undoText(), QStringLiteral("Transformar em lista"));
    spin(20);
    EXPECT_EQ(card(f, 0)->itemFields().size(), 1u);
    f.click(card(f, 3)->removeButton());
    spin(20);
    EXPECT_EQ(f.slide().blocks.get().size(), 3u);
    EXPECT_EQ(f.undoText(), QStringLiteral("Remover citação"));
    EXPECT_EQ(f.editor()->blocks()->entries().size(), 3u);
}

TEST(BlockCard, TableStructureCodeLanguageAndImageFields) {
    EditorFixture f(
        QStringLiteral("| A | B |\n|---|---|\n| 1 | 2 |\n\n```swift\nlet x = 1\n```\n\n"
                       "![alt](a.png)\n"));
    BlockCard* table = card(f, 0);
    ASSERT_EQ(table->cells().size(), 2u);
    f.click(table->tableButton(BlockCard::addColumn));
    EXPECT_EQ(f.undoText(), QStringLiteral("Adicionar coluna"));
    EXPECT_EQ(f.slide().blocks.get()[0]->rows.get()[1]->cells.get().size(), 3);
    f.click(table->tableButton(BlockCard::addRow));
    EXPECT_EQ(f.slide().blocks.get()[0]->rows.get().size(), 3u);
    EXPECT_EQ(f.undoText(), QStringLiteral("Adicionar linha"));
    ASSERT_EQ(table->cells().size(), 3u);
    QLineEdit* cell = table->cells()[2][2];
    cell->setFocus();
    QTest::keyClicks(cell, QStringLiteral("z"));
    EXPECT_EQ(f.slide().blocks.get()[0]->rows.get()[2]->cells.get()[2], QStringLiteral("z"));

    QLineEdit* language = card(f, 1)->languageField();
    EXPECT_EQ(language->text(), QStringLiteral("swift"));
    language->setFocus();
    language->selectAll();
    QTest::keyClicks(language, QStringLiteral("ascii"));
    spin(20);
    EXPECT_EQ(actionTexts(f, 1).size(), 2);

    EXPECT_EQ(card(f, 2)->pathField()->text(), QStringLiteral("a.png"));
    EXPECT_EQ(card(f, 2)->altField()->text(), QStringLiteral("alt"));
    // An unsaved document asks to be saved before a picture is copied in.
    f.click(card(f, 2)->chooseImageButton());
    EXPECT_TRUE(f.session->notice().has_value());
}

TEST(DiagramTemplate, FourFixedSourcesAndTheirMenu) {
    const auto& all = DiagramTemplate::all();
    ASSERT_EQ(all.size(), 4u);
    const std::vector<std::pair<QString, qsizetype>> expected{{"Fluxo horizontal", 59},
                                                              {"Fluxo vertical", 94},
                                                              {"Sequência", 84},
                                                              {"Linha do tempo", 110}};
    const std::vector<qsizetype> lines{3, 4, 3, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].name, expected[i].first);
        EXPECT_EQ(all[i].source.toUtf8().size(), expected[i].second) << i;
        EXPECT_EQ(all[i].source.split('\n').size(), lines[i]);
        EXPECT_FALSE(all[i].source.endsWith('\n'));
    }
    EXPECT_TRUE(all[3].source.contains(QStringLiteral("2026-01-05, 12d")));

    EditorFixture f(QStringLiteral("```mermaid\nflowchart LR\n  X --> Y\n```\n"));
    ASSERT_NE(card(f, 0)->templatesMenu(), nullptr);
    ASSERT_TRUE(f.choose(card(f, 0)->templatesMenu(), QStringLiteral("Sequência")));
    EXPECT_EQ(f.slide().blocks.get()[0]->text.get(), all[2].source);
    EXPECT_EQ(f.undoText(), QStringLiteral("Trocar diagrama"));
}

TEST(BlockCard, EveryKindHasItsCard) {
    EditorFixture f(QStringLiteral(
        "# Título\n\n## Subtítulo\n\nUm **texto** com *ênfase*.\n\n- item\n  - dentro\n\n"
        "1. um\n2. dois\n\n> Uma citação\n\n![descrição](imagens/foto.png)\n\n"
        "| A | B |\n|---|---|\n| 1 | 2 |\n\n```mermaid\nflowchart LR\n  A --> B\n```\n\n"
        "```ascii\n+---+\n| A |\n+---+\n```\n\n[.column]\n\nNa coluna\n\n[.end-columns]\n\n"
        "<!-- ART: um farol -->\n"));
    spin(50);
    EXPECT_GE(f.editor()->blocks()->entries().size(), 12u);
    testing::savePNG(*f.editor()->widget(), "block_cards_every_kind");
}

}  // namespace
}  // namespace lumora::ui
