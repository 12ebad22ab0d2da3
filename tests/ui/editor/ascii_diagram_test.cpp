// The diagram sheet and its service against a real session, and the art save of the image
// editor's callback: the slide context, the refusals of the ASCII conversion, the starting
// states, inserting and updating with the snapshot check, checked AI answers, and the art
// save's two checks, its chooser and its store.
#include "platform/cancellation.h"
#include "tests/ui/editor/editor_support.h"
#include "ui/controls/lamp_key.h"
#include "ui/editor/ascii_diagram_service.h"
#include "ui/editor/ascii_diagram_sheet.h"
#include "ui/editor/blocks_section.h"
#include "ui/window/editor_sheet_hooks.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::EditorFixture;
using testing::spin;

const QString kOperation = QStringLiteral("6f1c1a52-4d3e-4a8e-9d1b-1c2d3e4f5a6b");

SlideForm formOf(EditorFixture& f) {
    return SlideForm{*f.session, f.session->slide(), QColor(0x2D, 0xD4, 0xA8), 0,
                     nullptr,    f.hooks()};
}

TEST(ASCIIDiagramService, SlideContextLeavesOutPicturesAndRawText) {
    EditorFixture f(
        QStringLiteral("# Título\n\n![x](a.png)\n\n<!-- ART: um farol -->\n\n"
                       "- um\n- dois\n"));
    EXPECT_EQ(ASCIIDiagramService::slideContext(f.slide()), QStringLiteral("Título\num\ndois"));
    f.slide().blocks.get()[0]->text.set(QString(11'999, QLatin1Char('a')) + QStringLiteral("😀b"));
    const QString cut = ASCIIDiagramService::slideContext(f.slide());
    // Never half a character.
    EXPECT_EQ(cut.size(), 11'999);
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

TEST(ASCIIDiagramService, ConvertRefusesLargeEmptyOrIncompleteDrawings) {
    struct Case {
        QSizeF size;
        QString drawing;
        QStringList labels;
        bool accepted;
    };
    const std::vector<Case> cases{
        {{389 * 7, 389 * 14}, "┌──┐\n│Ideia│\n└──┘", {"Ideia"}, true},
        {{390 * 7, 10}, "Ideia", {"Ideia"}, false},
        {{10, 390 * 14}, "Ideia", {"Ideia"}, false},
        {{70, 28}, "  \n ", {}, false},
        {{70, 28}, "│Ide│", {"Ideia"}, false},
        {{70, 28}, "│Linha um│\n│Linha dois│", {"Linha um\nLinha dois"}, true},
    };
    for (const Case& c : cases) {
        EditorSheetHooks hooks;
        int drawn = 0;
        hooks.layOutFlowchart = [&](const QString&) {
            return ASCIIFlowchartDrawing{c.size, c.labels};
        };
        hooks.drawFlowchart = [&](const QString&) {
            ++drawn;
            return c.drawing;
        };
        if (c.accepted) {
            EXPECT_EQ(ASCIIDiagramService::convert(QStringLiteral("flowchart LR"), hooks),
                      c.drawing);
        } else {
            EXPECT_THROW(ASCIIDiagramService::convert(QStringLiteral("flowchart LR"), hooks),
                         AIError)
                << c.drawing.toStdString();
        }
        // A chart too large is never drawn.
        if (c.size.width() >= 390 * 7 || c.size.height() >= 390 * 14) {
            EXPECT_EQ(drawn, 0);
        }
    }
    EXPECT_THROW(ASCIIDiagramService::convert(QStringLiteral("x"), EditorSheetHooks{}), AIError);
}

TEST(ASCIIDiagramSheet, StartingStates) {
    EditorFixture f(QStringLiteral("```ascii\n+--+\n```\n"));
    const SlideForm form = formOf(f);
    ASCIIDiagramSheet ascii(form, AIDiagramRequest::Format::ascii, std::nullopt);
    EXPECT_EQ(ascii.mode(), ASCIIDiagramSheet::Mode::generate);
    EXPECT_TRUE(ascii.diagramField()->toPlainText().isEmpty());
    EXPECT_EQ(ascii.mermaidField()->toPlainText(), ASCIIDiagramSheet::starterFlowchart());
    ASCIIDiagramSheet mermaid(form, AIDiagramRequest::Format::mermaid, std::nullopt);
    EXPECT_EQ(mermaid.diagramField()->toPlainText(),
              QStringLiteral("flowchart LR\n  A[Ideia] --> B[Preparar]\n  B --> C[Apresentar]"));
    ASCIIDiagramSheet edit(form, AIDiagramRequest::Format::ascii,
                           ImageBlockEditingService::Snapshot(f.slide().blocks.get()[0]));
    EXPECT_EQ(edit.mode(), ASCIIDiagramSheet::Mode::manual);
    EXPECT_EQ(edit.diagramField()->toPlainText(), QStringLiteral("+--+"));
    EXPECT_EQ(edit.mermaidField()->toPlainText(), ASCIIDiagramSheet::starterFlowchart());
    EXPECT_TRUE(edit.modeSelector()->key(2)->isLit());
}

TEST(ASCIIDiagramSheet, InsertsANewAsciiBlockAndClosesItself) {
    EditorFixture f(QStringLiteral("# Fluxo\n"));
    f.editor()->showDiagramSheet(AIDiagramRequest::Format::ascii);
    EXPECT_TRUE(f.editor()->showingASCII());
    auto* sheet = f.editor()->findChild<ASCIIDiagramSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->save();
    EXPECT_EQ(sheet->notice()->text(),
              QStringLiteral("Escreva ou gere um diagrama antes de inserir."));
    sheet->diagramField()->setPlainText(QString(20'001, QLatin1Char('x')));
    sheet->save();
    EXPECT_EQ(f.slide().blocks.get().size(), 1u);
    sheet->diagramField()->setPlainText(QStringLiteral("+--+\n|A |\n+--+"));
    f.click(sheet->saveButton());
    spin(20);
    const BlockList& blocks = f.slide().blocks.get();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1]->kind.get(), BlockKind::code);
    EXPECT_EQ(blocks[1]->language.get(), QStringLiteral("ascii"));
    EXPECT_EQ(f.undoText(), QStringLiteral("Inserir diagrama ASCII"));
    EXPECT_FALSE(f.editor()->showingASCII());
    EXPECT_EQ(f.editor()->findChild<ASCIIDiagramSheet*>(), nullptr);
}

TEST(ASCIIDiagramSheet, AnUpdateChecksTheBlockAgain) {
    EditorFixture f(QStringLiteral("```mermaid\nflowchart LR\n  A --> B\n```\n"));
    const auto block = f.slide().blocks.get()[0];
    f.editor()->editDiagram(block);
    ASSERT_TRUE(f.editor()->editingDiagram().has_value());
    EXPECT_EQ(f.editor()->editingDiagram()->format, AIDiagramRequest::Format::mermaid);
    auto* sheet = f.editor()->findChild<ASCIIDiagramSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->diagramField()->setPlainText(QStringLiteral("flowchart TD\n  A --> C"));
    block->text.set(QStringLiteral("flowchart LR\n  A --> Z"));
    sheet->save();
    EXPECT_EQ(sheet->notice()->text(),
              QStringLiteral("O bloco mudou. Reabra a edição para conferir a versão atual."));
    EXPECT_EQ(block->text.get(), QStringLiteral("flowchart LR\n  A --> Z"));
    EXPECT_TRUE(sheet->isVisible());
    sheet->reject();
    spin(20);
    EXPECT_FALSE(f.editor()->editingDiagram().has_value());

    f.editor()->editDiagram(block);
    sheet = f.editor()->findChild<ASCIIDiagramSheet*>();
    sheet->diagramField()->setPlainText(QStringLiteral("flowchart TD\n  A --> C"));
    sheet->save();
    spin(20);
    EXPECT_EQ(block->text.get(), QStringLiteral("flowchart TD\n  A --> C"));
    EXPECT_EQ(f.undoText(), QStringLiteral("Atualizar diagrama"));
}

TEST(ASCIIDiagramSheet, GeneratedDiagramsAreCheckedBeforeTheyAreShown) {
    EditorFixture f(QStringLiteral("# Vendas\n\nCrescimento por trimestre\n"));
    const SlideForm form = formOf(f);
    ASCIIDiagramSheet sheet(form, AIDiagramRequest::Format::ascii, std::nullopt);
    sheet.promptField()->setPlainText(QStringLiteral("um fluxo de vendas"));
    sheet.generate();
    EXPECT_EQ(sheet.notice()->text(),
              QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));

    std::vector<AIDiagramRequest> asked;
    AIDiagramReply reply{kOperation, AIDiagramRequest::Format::mermaid, QStringLiteral("x")};
    sheet.setRequester([&](const AIDiagramRequest& request) {
        asked.push_back(request);
        return reply;
    });
    sheet.generate();
    ASSERT_TRUE(testing::spinUntil([&] { return !sheet.isGenerating(); }, 5000));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].slideContext, QStringLiteral("Vendas\nCrescimento por trimestre"));
    EXPECT_EQ(asked[0].format, AIDiagramRequest::Format::ascii);
    // The wrong notation never reaches the text.
    EXPECT_EQ(sheet.notice()->text(),
              QStringLiteral("O serviço retornou um diagrama inválido. Tente novamente."));
    EXPECT_TRUE(sheet.diagramField()->toPlainText().isEmpty());
    reply = AIDiagramReply{kOperation, AIDiagramRequest::Format::ascii,
                           QStringLiteral("\n+----+\n|Loja|\n+----+\n")};
    sheet.generate();
    ASSERT_TRUE(testing::spinUntil([&] { return !sheet.isGenerating(); }, 5000));
    EXPECT_EQ(sheet.diagramField()->toPlainText(), QStringLiteral("+----+\n|Loja|\n+----+"));
    EXPECT_FALSE(sheet.notice()->isVisible());
}

// Labels written with character codes or as Markdown strings are looked for as the drawing
// shows them, through the diagram engine the window hooks up; a line the drawing cannot show
// (a subgraph title's second line) still refuses the chart.
TEST(ASCIIDiagramSheet, ConvertsFlowchartsByTheLabelsTheDrawingShows) {
    EditorFixture f(QStringLiteral("# A\n"));
    SlideForm form = formOf(f);
    form.hooks = windowEditorSheetHooks(*f.session, nullptr);
    ASCIIDiagramSheet sheet(form, AIDiagramRequest::Format::ascii, std::nullopt);
    sheet.setMode(ASCIIDiagramSheet::Mode::mermaid);
    const struct {
        const char* source;
        std::vector<const char*> shown;  // none: refused
    } cases[] = {
        {"flowchart LR\nA[Ideia] --> B[Fim]", {"Ideia", "Fim"}},
        {"flowchart LR\nA[\"#quot;Olá#quot; #amp; #lt;tchau#gt;\"] --> B", {"\"Olá\" & <tchau>"}},
        {"flowchart LR\nA[\"#35; #9829;\"] --> B", {"# ♥"}},
        {"flowchart LR\nA[\"`**Negrito** e *itálico* juntos`\"] --> B",
         {"Negrito e itálico juntos"}},
        {"flowchart TD\nA[\"`**Negrito** aqui\nsegunda linha`\"] --> B",
         {"Negrito aqui", "segunda linha"}},
        {"flowchart LR\nA -->|#quot;sim#quot;| B", {"\"sim\""}},
        {"flowchart TD\nsubgraph S [\"Etapa #amp; fim\"]\nA --> B\nend", {"Etapa & fim"}},
        {"flowchart TD\nsubgraph S [\"`**Etapa**\nsegunda linha`\"]\nA --> B\nend", {}},
    };
    for (const auto& c : cases) {
        sheet.diagramField()->clear();
        sheet.mermaidField()->setPlainText(QString::fromUtf8(c.source));
        sheet.convertMermaid();
        const QString drawing = sheet.diagramField()->toPlainText();
        if (c.shown.empty()) {
            EXPECT_EQ(sheet.notice()->text(),
                      QStringLiteral("Um rótulo do fluxograma não coube no desenho ASCII. "
                                     "Encurte os textos e tente de novo."))
                << c.source;
            EXPECT_TRUE(drawing.isEmpty()) << c.source;
            continue;
        }
        EXPECT_TRUE(sheet.notice()->text().isEmpty())
            << c.source << ": " << sheet.notice()->text().toStdString();
        for (const char* text : c.shown) {
            EXPECT_TRUE(drawing.contains(QString::fromUtf8(text)))
                << c.source << " lacks " << text << ":\n"
                << drawing.toStdString();
        }
        // Neither codes nor Markdown marks are left in the text.
        EXPECT_FALSE(drawing.contains(QRegularExpression(QStringLiteral("#\\w+;|\\*|`"))))
            << drawing.toStdString();
    }
}

TEST(ASCIIDiagramSheet, ConvertsMermaidAndOpensTheImageEditorOverADrawing) {
    EditorFixture f(QStringLiteral("# A\n"));
    SlideForm form = formOf(f);
    form.hooks.layOutFlowchart = [](const QString&) {
        return ASCIIFlowchartDrawing{{140, 56}, {"Ideia", "Preparar", "Apresentar"}};
    };
    form.hooks.drawFlowchart = [](const QString&) {
        return QStringLiteral("[Ideia] → [Preparar] → [Apresentar]");
    };
    ASCIIDiagramSheet sheet(form, AIDiagramRequest::Format::ascii, std::nullopt);
    sheet.setMode(ASCIIDiagramSheet::Mode::mermaid);
    sheet.convertMermaid();
    EXPECT_EQ(sheet.diagramField()->toPlainText(),
              QStringLiteral("[Ideia] → [Preparar] → [Apresentar]"));
    sheet.convertToBitmap();
    ASSERT_EQ(f.imageEditors.size(), 1u);
    ASSERT_TRUE(sheet.bitmapPreview().has_value());
    EXPECT_EQ(f.imageEditors[0].target.id, sheet.bitmapPreview()->id);
    EXPECT_FALSE(f.imageEditors[0].canReplace);
    f.bitmapFails = true;
    sheet.convertToBitmap();
    EXPECT_EQ(sheet.notice()->text(), QStringLiteral("O diagrama é grande demais para uma imagem. "
                                                     "Divida o fluxo em mais slides."));
}

// The art save behind the image editor opened on a pending ART prompt, through the image
// block editing service and the session's save panels.
struct ArtFixture : EditorFixture {
    explicit ArtFixture(const std::optional<QString>& path)
        : EditorFixture(QStringLiteral("# Arte\n\n<!-- ART: um farol -->\n"), 0, path) {
        EditorSheetHooks withService = hooks();
        withService.saveArt = ImageBlockEditingService::saveArt;
        inspector->setHooks(withService);
        spin(20);
        editor()->blocks()->entries()[1].actions[0]->click();
        spin(10);
    }
    const std::vector<QStringList>& panels() const { return chooser.savePanels; }
    QStringList storedImages() const {
        if (!session->directory()) {
            return {};
        }
        return QDir(QDir(*session->directory()).filePath(QStringLiteral("images")))
            .entryList(QDir::Files);
    }
    const ImageEditorRequest& request() const { return imageEditors.back(); }
    static QImage picture() {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
    }
};

TEST(ArtSave, RefusesAChangedCommentOrPromptAndLeavesEverything) {
    ArtFixture f(std::nullopt);
    ASSERT_EQ(f.imageEditors.size(), 1u);
    const QString before = f.document->text();
    const auto expectRefused = [&](const QString& prompt, const QString& message) {
        try {
            f.request().onArtCommit(ArtFixture::picture(), prompt);
            ADD_FAILURE() << "accepted " << prompt.toStdString();
        } catch (const AIError& error) {
            EXPECT_EQ(error.localizedDescription(), message);
        }
    };
    const QString invalid =
        QStringLiteral("O comentário ART mudou ou o pedido é inválido. Reabra a edição.");
    expectRefused(QStringLiteral("um farol --> aceso"), invalid);
    expectRefused(QStringLiteral("   "), invalid);
    expectRefused(QString(4001, QLatin1Char('a')), invalid);
    EXPECT_TRUE(f.panels().empty());
    EXPECT_EQ(f.document->text(), before);
    // The prompt got its picture meanwhile: the entry differs, the comment block does not.
    const QUuid id = f.slide().blocks.get()[1]->id;
    f.slide().insertArt(QStringLiteral("images/x.png"), QStringLiteral("um farol"), id,
                        QStringLiteral("um farol"));
    expectRefused(QStringLiteral("um farol"), invalid);
    // The comment itself edited: the block is no longer the one the editor opened.
    f.slide().blocks.get()[1]->text.set(QStringLiteral("<!-- ART: outro farol -->"));
    expectRefused(QStringLiteral("um farol"),
                  QStringLiteral("O bloco mudou. Reabra a edição para conferir a versão atual."));
    EXPECT_TRUE(f.panels().empty());
}

TEST(ArtSave, UnsavedDocumentAsksWhereAndCancellingChangesNothing) {
    ArtFixture f(std::nullopt);
    EXPECT_THROW(f.request().onArtCommit(ArtFixture::picture(), QStringLiteral("um farol")),
                 CancellationError);
    ASSERT_EQ(f.panels().size(), 1u);
    EXPECT_EQ(f.panels()[0][0], QStringLiteral("Salvar imagem gerada"));
    EXPECT_EQ(f.panels()[0][1], QStringLiteral("png"));
    EXPECT_TRUE(f.panels()[0][2].startsWith(QStringLiteral("art-")));
    EXPECT_TRUE(f.panels()[0][2].endsWith(QStringLiteral(".png")));
    EXPECT_EQ(f.panels()[0][2], f.panels()[0][2].toLower());
    EXPECT_EQ(f.slide().artPrompts()[0].generatedPath, std::nullopt);
}

TEST(ArtSave, SavedDocumentStoresBesideItAndCommits) {
    testing::Scratch folder;
    const QString path = folder.write(QStringLiteral("deck.md"), QByteArray("# Arte\n"));
    ArtFixture f(path);
    f.request().onArtCommit(ArtFixture::picture(), QStringLiteral("um farol"));
    const QStringList stored = f.storedImages();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("art-")));
    EXPECT_TRUE(f.panels().empty());
    EXPECT_EQ(f.undoText(), QStringLiteral("Inserir imagem ART"));
    ASSERT_EQ(f.slide().artPrompts().size(), 1u);
    EXPECT_TRUE(f.slide().artPrompts()[0].generatedPath.has_value());
}

}  // namespace
}  // namespace lumora::ui
