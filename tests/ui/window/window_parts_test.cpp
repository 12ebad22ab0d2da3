// The window's measures and texts: the accent rule, the caption and counter, the stage's
// size, the source colours, the source editor's updates, the image adjustment texts and
// number fields, the preview sheet's image names and the single-instance channel.
#include "app/instance_channel.h"
#include "deck/deck_parser.h"
#include "look/theme.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "ui/panes/deck_look.h"
#include "ui/window/export_folder_dialog.h"
#include "ui/window/file_panel_text.h"
#include "ui/window/image_adjustment_controls.h"
#include "ui/window/markdown_editor.h"
#include "ui/window/markdown_highlighter.h"
#include "ui/window/native_preview_sheet.h"
#include "ui/window/preview_layout.h"
#include "ui/window/symbol_icons.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocalSocket>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace lumora {
namespace {

// The export's folder panel takes the proposed folder although it does not exist yet, and an
// existing folder as chosen rather than opening it.
TEST(ExportFolderDialog, TakesANewFolderByNameAndAnExistingOne) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Existente")));
    for (const QString& name : {QStringLiteral("Aula nova"), QStringLiteral("Existente")}) {
        ExportFolderDialog dialog(nullptr, root.path(), name);
        dialog.show();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << name.toStdString();
        EXPECT_EQ(dialog.chosenFolder(), root.path() + u'/' + name);
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Existente")});
    }
}

// The panel's message sits on a line of its own: the folder field keeps the width it has
// without a message, and the message is shown whole.
TEST(ExportFolderDialog, ItsMessageLeavesTheFolderFieldItsWidth) {
    QTemporaryDir root;
    const QString message =
        QStringLiteral("O Markdown e as imagens serão salvos juntos nesta pasta.");
    ExportFolderDialog plain(nullptr, root.path(), QStringLiteral("Aula"));
    ExportFolderDialog told(nullptr, root.path(), QStringLiteral("Aula"));
    const QLabel* label = addFilePanelMessage(told, message);
    ASSERT_NE(label, nullptr);
    for (ExportFolderDialog* dialog : {&plain, &told}) {
        dialog->resize(640, 420);
        dialog->show();
    }
    testing::runEvents(100);
    told.grab().save(QString::fromStdString(testing::outputPath("export-folder-panel.png")));
    const auto* field = told.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    const auto* plainField = plain.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(plainField, nullptr);
    EXPECT_GE(field->width(), plainField->width() - 2);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), message);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_EQ(addFilePanelMessage(plain, QString()), nullptr);
}

TEST(DeckAccent, FirstValidAccentElseTheFallback) {
    struct Case {
        const char* header;
        const char* expected;
    };
    const Case cases[] = {
        {"title: x\n", "#2DD4A8"},        {"accent: 2DD4A8\n", "#2DD4A8"},
        {"accent: #2DD4A\n", "#2DD4A8"},  {"accent: red\n", "#2DD4A8"},
        {"accent: #2dd4a8\n", "#2dd4a8"}, {"accent: #FF0000\naccent: #00FF00\n", "#FF0000"},
    };
    for (const Case& c : cases) {
        const auto deck = DeckParser::parse(QString::fromUtf8(c.header) + "\n# Capa\n");
        EXPECT_EQ(ui::deckAccent(*deck), QString::fromUtf8(c.expected)) << c.header;
        EXPECT_EQ(ui::deckControlAccent(*deck),
                  Theme::color(Theme::controlAccentHex(QString::fromUtf8(c.expected))));
    }
}

TEST(PreviewLayout, CaptionCounterAndStageSize) {
    EXPECT_EQ(PreviewLayout::slideCaption(2, 12), "SLIDE 03 / 12");
    EXPECT_EQ(PreviewLayout::slideCaption(0, 0), "SLIDE 01 / 01");
    EXPECT_EQ(PreviewLayout::slideCaption(103, 120), "SLIDE 104 / 120");
    EXPECT_EQ(PreviewLayout::pendingCaption(EditorPane::assistant, 1), "1 PENDENTE");
    EXPECT_EQ(PreviewLayout::pendingCaption(EditorPane::assistant, 4), "4 PENDENTES");
    EXPECT_FALSE(PreviewLayout::pendingCaption(EditorPane::assistant, 0));
    EXPECT_FALSE(PreviewLayout::pendingCaption(EditorPane::source, 3));
    EXPECT_EQ(PreviewLayout::counter(0, 0), "01 / 01");

    struct Case {
        QSizeF region;
        QSizeF stage;
    };
    const Case cases[] = {
        {{148, 130}, {100, 56.25}},
        {{100, 50}, {100, 56.25}},
        {{1000, 500}, {470.0 * 16 / 9, 470}},
        {{600, 800}, {552, 310.5}},
    };
    for (const Case& c : cases) {
        const QSizeF size = PreviewLayout::stageSize(c.region);
        EXPECT_NEAR(size.width(), c.stage.width(), 0.01) << c.region.width();
        EXPECT_NEAR(size.height(), c.stage.height(), 0.01) << c.region.width();
    }
}

TEST(SourceColors, RulesPaintWholeTextLaterOverEarlier) {
    struct Case {
        const char* text;
        int offset;
        std::optional<QColor> color;
    };
    const Case cases[] = {
        {"## Título", 4, SourceColors::heading()},
        {"#Título", 2, std::nullopt},
        {"@nota", 1, SourceColors::secondary()},
        {"^ comentário", 3, SourceColors::secondary()},
        {"---", 1, SourceColors::separator()},
        {"[.column]", 3, SourceColors::separator()},
        {"---a", 1, std::nullopt},
        {"texto **a\nb** fim", 10, SourceColors::bold()},
        {"**a*b**", 1, std::nullopt},
        {"## Um **forte** título", 8, SourceColors::bold()},
        {"title: **x**", 9, SourceColors::headerKey()},
        {"title: **x**", 0, SourceColors::headerKey()},
        {"Title: x", 2, std::nullopt},
        // What the deck reader hides in a comment, also after one left open.
        {"<!-- aberto\n\n---\n\n# Oculto", 20, SourceColors::comment()},
        {"<!-- aberto\n\n---\n\n# Oculto", 14, SourceColors::comment()},
        {"a <!-- **b** --> c", 9, SourceColors::comment()},
        {"<!-- a\n-->\n# B", 12, SourceColors::heading()},
        {"```\n<!--\n```\n# B", 15, SourceColors::heading()},
    };
    for (const Case& c : cases) {
        const auto spans = SourceColors::matches(QString::fromUtf8(c.text));
        EXPECT_EQ(SourceColors::colorAt(spans, c.offset), c.color) << c.text;
    }
}

// The colours each block of `document` carries, as (start, length, colour) triples.
std::vector<std::tuple<int, int, int, QRgb>> drawnColours(const QTextDocument& document) {
    std::vector<std::tuple<int, int, int, QRgb>> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            colours.emplace_back(block.blockNumber(), range.start, range.length,
                                 range.format.foreground().color().rgba());
        }
    }
    return colours;
}

TEST(SourceColors, AnEditRecoloursOnlyWhatItChangedAndMatchesAFullPass) {
    QTextDocument document;
    MarkdownHighlighter highlighter(&document);
    document.setPlainText(QStringLiteral(
        "title: Teste\naccent: #FFB000\n\n# Capa\n\nTexto **forte\nem duas** linhas.\n\n---\n\n"
        "## Dois\n\n@nota\n\n[.column]\n\nUm **a** e **b** e *c*.\n\n---\n\n## Três\n"));
    highlighter.refresh();
    struct Edit {
        const char* name;
        int at;  // from the end when negative
        int removed;
        const char* inserted;
    };
    const Edit edits[] = {
        {"a letter in a heading", 5 + 13 + 16, 0, "x"},
        {"a letter at the very start", 0, 0, "s"},
        {"an opening pair that pairs with a later one", 57, 0, "**"},
        {"the pair taken away again", 57, 2, ""},
        {"a star that breaks a bold span", 48, 0, "*"},
        {"the star removed", 48, 1, ""},
        {"two lines of a bold span joined", 53, 1, ""},
        {"a separator typed", 40, 0, "\n---\n"},
        {"several lines pasted", 70, 0, "# Novo\n\n**x**\n^ nota\n"},
        {"the last character deleted", -1, 1, ""},
        {"a header key broken", 0, 1, "T"},
        {"a comment left open hides the rest", 30, 0, "<!-- "},
        {"the comment closed further on", -12, 0, " -->"},
        {"the opener taken away", 30, 5, ""},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        QTextCursor cursor(&document);
        const int size = int(document.toPlainText().size());
        const int at = std::clamp(edit.at < 0 ? size + edit.at : edit.at, 0, size);
        cursor.setPosition(at);
        cursor.setPosition(std::min(at + edit.removed, size), QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromUtf8(edit.inserted));
        highlighter.update();
        const QString text = document.toPlainText();
        EXPECT_EQ(highlighter.spans(), SourceColors::matches(text));
        QTextDocument fresh;
        MarkdownHighlighter reference(&fresh);
        fresh.setPlainText(text);
        reference.refresh();
        EXPECT_EQ(drawnColours(document), drawnColours(fresh));
    }

    // On a long source a keystroke recolours its own line, not the document.
    QString text;
    for (int i = 0; i < 1000; ++i) {
        text += QStringLiteral("## Slide %1\n\n- Um **ponto**\n\n---\n\n").arg(i);
    }
    document.setPlainText(text);
    highlighter.refresh();
    QTextCursor cursor(&document);
    cursor.setPosition(int(text.indexOf(QStringLiteral("## Slide 500")) + 12));
    cursor.insertText(QStringLiteral("a"));
    highlighter.update();
    EXPECT_LE(highlighter.recolouredBlocks(), 2);
    EXPECT_EQ(highlighter.spans(), SourceColors::matches(document.toPlainText()));
}

TEST(MarkdownEditor, TypingWritesOnceAndOutsideChangesKeepTheCaretInRange) {
    MarkdownEditor editor;
    QStringList writes;
    editor.onTextEdited = [&](const QString& text) { writes << text; };
    editor.setText(QStringLiteral("# Capa\n\ntexto longo aqui"));
    EXPECT_TRUE(writes.isEmpty());
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(6);
    editor.setTextCursor(cursor);
    editor.insertPlainText(QStringLiteral("!"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes.front(), QStringLiteral("# Capa!\n\ntexto longo aqui"));
    // The text coming back is equal: nothing replaced, the caret stays.
    editor.setText(writes.front());
    EXPECT_EQ(editor.textCursor().position(), 7);
    // The editor keeps no history of its own: its edits are steps of the document's one stack.
    EXPECT_EQ(editor.document()->availableUndoSteps(), 0);

    cursor.setPosition(20);
    editor.setTextCursor(cursor);
    editor.setText(QStringLiteral("# A"));
    EXPECT_EQ(editor.textCursor().position(), 3);
    EXPECT_FALSE(editor.textCursor().hasSelection());
    EXPECT_EQ(writes.size(), 1);
    // Colours are layout formats, not text: nothing entered the editor's undo history.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("# A"));
}

TEST(MarkdownEditor, ScrollsOncePerLineAndClampsTheLine) {
    MarkdownEditor editor;
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        lines << QStringLiteral("linha %1").arg(i);
    }
    editor.resize(400, 200);
    editor.show();
    editor.setText(lines.join('\n'));
    editor.setSelectedLine(150);
    EXPECT_GT(editor.verticalScrollBar()->value(), 100);
    const int scrolls = editor.lineScrolls();
    editor.setSelectedLine(150);
    EXPECT_EQ(editor.lineScrolls(), scrolls);
    editor.setSelectedLine(-3);
    EXPECT_EQ(editor.verticalScrollBar()->value(), 0);
    editor.setSelectedLine(10'000);
    EXPECT_EQ(editor.verticalScrollBar()->value(), editor.verticalScrollBar()->maximum());
    const int caret = editor.textCursor().position();
    editor.setSelectedLine(40);
    EXPECT_EQ(editor.textCursor().position(), caret);

    // Lines typed or changed above the current slide move its line with them: that is the
    // same line, and the view does not jump to it.
    QTextCursor cursor(editor.document()->findBlockByNumber(10));
    editor.setTextCursor(cursor);
    editor.insertPlainText(QStringLiteral("nova\n"));
    const int typed = editor.lineScrolls();
    editor.setSelectedLine(41);
    EXPECT_EQ(editor.lineScrolls(), typed);
    editor.setText(QStringLiteral("acima\nacima\n") + editor.toPlainText());
    editor.setSelectedLine(43);
    EXPECT_EQ(editor.lineScrolls(), typed);
    editor.setSelectedLine(44);
    EXPECT_EQ(editor.lineScrolls(), typed + 1);
}

TEST(ImageAdjustment, TextsOfEveryControl) {
    const QRectF drawn(100, 200, 300, 150);
    const auto ranges = ImageAdjustment::ranges(drawn);
    EXPECT_EQ(ranges.xLower, -300);
    EXPECT_EQ(ranges.xUpper, 1280);
    EXPECT_EQ(ImageAdjustment::placement(QStringLiteral("inline"), drawn), QPointF(100, 200));
    EXPECT_EQ(ImageAdjustment::withX(QStringLiteral("inline"), drawn, 120),
              QStringLiteral("inline slide-origin(120,200)"));
    // A stored position outside the ranges is shown clamped.
    EXPECT_EQ(ImageAdjustment::placement(QStringLiteral("slide-origin(5000,-900)"), drawn),
              QPointF(1280, -150));

    struct Case {
        QString alt;
        QString expected;
    };
    const Case cases[] = {
        {ImageAdjustment::withScale(QStringLiteral("inline"), 12.5), "inline 12.5%"},
        {ImageAdjustment::withOpacity(QStringLiteral("inline"), 50), "inline alpha(0.5)"},
        {ImageAdjustment::withOpacity(QStringLiteral("inline"), 100), "inline alpha(1)"},
        {ImageAdjustment::withFit(QStringLiteral("inline  fill\n50%"), true), "inline 50% fit"},
        {ImageAdjustment::withFit(QStringLiteral("inline 50% fit"), false), "inline 50%"},
        {ImageAdjustment::withFill(QStringLiteral("fit inline"), true), "inline fill"},
        {ImageAdjustment::withoutPlacement(QStringLiteral("inline slide-origin(1,2) 40%")),
         "inline 40%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.alt, c.expected);
    }
}

TEST(ImageNumberField, FormatsAndAppliesTypedText) {
    EXPECT_EQ(ImageNumberField::formatted(120), "120");
    EXPECT_EQ(ImageNumberField::formatted(12.5), "12.5");
    EXPECT_EQ(ImageNumberField::formatted(0.1234), "0.123");
    EXPECT_EQ(ImageNumberField::formatted(-3.0000001), "-3");

    ImageNumberField field(QStringLiteral("Escala"), 1, 1000);
    std::vector<double> edits;
    field.onValueEdited = [&](double value) { edits.push_back(value); };
    field.setValue(100);
    struct Case {
        const char* typed;
        std::optional<double> reported;
        const char* shown;
    };
    const Case cases[] = {
        {"12,5", 12.5, "12.5"},     {"5000", 1000, "1000"},    {"0", 1, "1"},
        {"", std::nullopt, "1"},    {" 7", std::nullopt, "1"}, {"abc", std::nullopt, "1"},
        {"inf", std::nullopt, "1"},
    };
    for (const Case& c : cases) {
        edits.clear();
        field.setText(QString::fromUtf8(c.typed));
        field.applyInput();
        if (c.reported) {
            ASSERT_EQ(edits.size(), 1u) << c.typed;
            EXPECT_EQ(edits.front(), *c.reported);
            field.setValue(*c.reported);
        } else {
            EXPECT_TRUE(edits.empty()) << c.typed;
        }
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(NativePreviewSheet, ImageLabels) {
    EXPECT_EQ(NativePreviewSheet::imageLabel(QStringLiteral("img/foto.final.png")), "foto.final");
    EXPECT_EQ(NativePreviewSheet::imageLabel(QStringLiteral("logo")), "logo");
    EXPECT_EQ(NativePreviewSheet::imageLabel(QStringLiteral("pasta/.png")), "Imagem");
    EXPECT_EQ(NativePreviewSheet::imageLabel(QString()), "Imagem");
}

TEST(SymbolIcons, EveryTableEntryHasABundledFile) {
    for (const QString& symbol : SymbolIcons::symbols()) {
        EXPECT_FALSE(SymbolIcons::icon(symbol).isNull()) << symbol.toStdString();
    }
    EXPECT_TRUE(SymbolIcons::icon(QStringLiteral("no.such.symbol")).isNull());
}

TEST(InstanceChannel, MessagesAreBoundedListsOfPaths) {
    const QStringList paths{QStringLiteral("/tmp/a b.lumora"), QStringLiteral("/tmp/ç.md")};
    EXPECT_EQ(InstanceChannel::decode(InstanceChannel::encode(paths)), paths);
    EXPECT_EQ(InstanceChannel::decode("[]\n"), QStringList());
    EXPECT_FALSE(InstanceChannel::decode("{\"open\": 1}"));
    EXPECT_FALSE(InstanceChannel::decode("[1, 2]"));
    EXPECT_FALSE(InstanceChannel::decode("não é json"));
    EXPECT_FALSE(InstanceChannel::decode(QByteArray(InstanceChannel::maximumMessage + 1, ' ')));
}

TEST(InstanceChannel, ASecondStartHandsItsFilesToTheFirst) {
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("lumora.socket"));
    std::vector<QStringList> received;
    InstanceChannel channel([&](const QStringList& paths) { received.push_back(paths); });
    ASSERT_TRUE(channel.listen(socket));
    // Nobody listens on another name.
    EXPECT_FALSE(InstanceChannel::sendToRunning({}, folder.filePath(QStringLiteral("none"))));

    bool accepted = false;
    std::thread sender([&] {
        accepted = InstanceChannel::sendToRunning({QStringLiteral("/tmp/x.lumora")}, socket);
    });
    ASSERT_TRUE(testing::waitUntil([&] { return !received.empty(); }, 5000));
    sender.join();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(received.front(), QStringList{QStringLiteral("/tmp/x.lumora")});

    // A message that is no list is refused and opens nothing.
    QLocalSocket client;
    client.connectToServer(socket);
    ASSERT_TRUE(client.waitForConnected(2000));
    client.write("rm -rf /\n");
    client.flush();
    testing::runEvents(200);
    EXPECT_EQ(received.size(), 1u);
}

TEST(InstanceChannel, SocketLivesInAPrivateFolder) {
    const QString path = InstanceChannel::socketPath();
    ASSERT_FALSE(path.isEmpty());
    const QFileInfo folder(QFileInfo(path).absolutePath());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

}  // namespace
}  // namespace lumora
