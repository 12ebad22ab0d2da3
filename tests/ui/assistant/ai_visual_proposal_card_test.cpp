#include "ui/assistant/ai_visual_proposal_card.h"

#include "ai/ai_connection.h"
#include "ai/assistant/ai_assistant.h"
#include "look/theme.h"
#include "platform/ai_error.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ai/assistant/visual_conversation.h"
#include "tests/document/session_support.h"
#include "tests/ui/ui_support.h"
#include "ui/image/image_editing_sheet.h"

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Format = AIGeneratedVisual::Format;
using Outcome = AIProposalOutcome;
using ui::AIVisualProposalCard;

// The last slide is drawn on its own background.
const QString kDeck = QStringLiteral(
    "# Abertura\n\nBoas-vindas.\n\n---\n\n# Fluxo\n\nComo os pedidos andam.\n\n---\n\n"
    "@background #203A5C\n# Cozinha\n\nPedidos chegam pela janela.\n");
const QString kASCII = QStringLiteral(
    "+--------+     +---------+\n"
    "| Pedido | --> | Cozinha |\n"
    "+--------+     +---------+");
const QString kMermaid =
    QStringLiteral("flowchart LR\n  A[Pedido] --> B[Cozinha]\n  B --> C[Entrega]");

class VisualCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::useAppStyle();
        fixture.open(kDeck, fixture.scratch.path(QStringLiteral("Aula/aula.md")));
        assistant = std::make_unique<AIAssistant>(
            AIWorkArchive(fixture.scratch.path(QStringLiteral("Assistance/current-work.json"))));
    }
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(20'000); }

    DocumentSession& session() { return *fixture.session; }
    void store(const std::vector<AIGeneratedVisual>& visuals) {
        testing::storeVisuals(session(), *assistant, turn, visuals);
    }
    std::vector<AIVisualProposal> stored() {
        return session().editorial().state().conversations.front().turns.front().visuals;
    }
    // A shown card of the stored proposal `index`, its preview loaded.
    std::unique_ptr<AIVisualProposalCard> card(std::size_t index, const QUuid& of = {}) {
        auto made = std::make_unique<AIVisualProposalCard>(
            stored().at(index), of.isNull() ? turn : of, session(), *assistant, connection);
        made->resize(420, made->sizeHint().height());
        made->show();
        EXPECT_TRUE(testing::spinUntil([&] { return !made->isLoadingPreview(); }, 20'000));
        return made;
    }

    testing::SessionFixture fixture;
    AIConnection connection{fixture.defaults, std::make_shared<MemorySecretStore>(),
                            QStringLiteral("abcdefghijklmnopqrstuvwxyz012345")};
    std::unique_ptr<AIAssistant> assistant;
    QUuid turn = QUuid::createUuid();
};

TEST_F(VisualCardTest, ShowsAnASCIIProposalWithPreviewSourceAndActions) {
    store({testing::diagramVisual(QStringLiteral("a2"), 2, Format::ascii, kASCII)});
    const auto shown = card(0);
    EXPECT_EQ(shown->headerLabel()->text(), QStringLiteral("Diagrama ASCII · slide 3"));
    EXPECT_EQ(shown->promptLabel()->text(), QStringLiteral("fluxo dos pedidos"));
    ASSERT_TRUE(shown->preview());
    EXPECT_TRUE(shown->previewView()->isVisible());
    EXPECT_EQ(shown->previewView()->accessibleName(), QStringLiteral("Prévia de Diagrama ASCII"));
    EXPECT_LE(shown->previewView()->height(), 220);
    EXPECT_TRUE(shown->sourceView()->isVisible());
    EXPECT_EQ(shown->sourceView()->toPlainText(), kASCII);
    EXPECT_TRUE(shown->sourceView()->isReadOnly());
    EXPECT_EQ(shown->sourceView()->font().pixelSize(), 11);
    EXPECT_TRUE(QFontInfo(shown->sourceView()->font()).fixedPitch());
    EXPECT_FALSE(shown->noticeLabel()->isVisible());
    EXPECT_FALSE(shown->outcomeLabel()->isVisible());
    EXPECT_EQ(shown->discardButton()->text(), QStringLiteral("Descartar"));
    EXPECT_TRUE(shown->editButton()->isVisible());
    EXPECT_EQ(shown->editButton()->text(), QStringLiteral("Converter em imagem…"));
    EXPECT_EQ(shown->insertButton()->text(), QStringLiteral("Inserir"));
    // Drawn in the colours of its slide.
    EXPECT_EQ(shown->preview()->pixel(1, 1), Theme::color(QStringLiteral("#203A5C")).rgb());
    testing::savePNG(*shown, "visual_card_ascii");
}

TEST_F(VisualCardTest, MermaidAndImageCardsLoadTheirPreviewsIndependently) {
    store({testing::diagramVisual(QStringLiteral("m1"), 1, Format::mermaid, kMermaid),
           testing::imageVisual(QStringLiteral("i2"), 2, testing::png(48, 32, Qt::darkCyan))});
    QWidget turnColumn;
    auto* column = new QVBoxLayout(&turnColumn);
    auto* mermaid =
        new AIVisualProposalCard(stored().at(0), turn, session(), *assistant, connection);
    auto* image = new AIVisualProposalCard(stored().at(1), turn, session(), *assistant, connection);
    column->addWidget(mermaid);
    column->addWidget(image);
    turnColumn.resize(440, 700);
    turnColumn.show();
    ASSERT_TRUE(testing::spinUntil(
        [&] { return !mermaid->isLoadingPreview() && !image->isLoadingPreview(); }, 20'000));
    ASSERT_TRUE(mermaid->preview());
    ASSERT_TRUE(image->preview());
    EXPECT_EQ(image->preview()->size(), QSize(48, 32));
    EXPECT_EQ(mermaid->headerLabel()->text(), QStringLiteral("Diagrama Mermaid · slide 2"));
    EXPECT_EQ(image->headerLabel()->text(), QStringLiteral("Imagem · slide 3"));
    EXPECT_EQ(image->editButton()->text(), QStringLiteral("Editar imagem…"));
    EXPECT_FALSE(image->sourceView()->isVisible());
    EXPECT_TRUE(mermaid->sourceView()->isVisible());
    testing::savePNG(turnColumn, "visual_cards_mermaid_and_image");
}

TEST_F(VisualCardTest, APreviewThatFailsShowsItsNoticeAndKeepsDiscardAndInsert) {
    struct Case {
        const char* name;
        AIGeneratedVisual visual;
        std::function<void(const AIVisualProposal&)> arrange;
        QString notice;
    };
    const std::vector<Case> cases = {
        {"preview file deleted", testing::imageVisual(QStringLiteral("i0"), 0),
         [](const AIVisualProposal& p) { QFile::remove(p.cachedImageURL->toLocalFile()); },
         QStringLiteral("A prévia da imagem não está mais disponível. Peça uma nova geração.")},
        {"diagram too long",
         testing::diagramVisual(QStringLiteral("a0"), 0, Format::ascii, QString(20'001, u'-')),
         {},
         QStringLiteral("Use um diagrama com até 20.000 caracteres para converter em imagem.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store({c.visual});
        if (c.arrange) {
            c.arrange(stored().front());
        }
        const auto shown = card(0);
        EXPECT_EQ(shown->notice(), c.notice);
        EXPECT_TRUE(shown->noticeLabel()->isVisible());
        EXPECT_EQ(shown->noticeLabel()->text(), c.notice);
        EXPECT_FALSE(shown->preview());
        EXPECT_FALSE(shown->previewView()->isVisible());
        EXPECT_FALSE(shown->editButton()->isVisible());
        EXPECT_TRUE(shown->discardButton()->isVisible());
        EXPECT_TRUE(shown->insertButton()->isVisible());
    }
}

TEST_F(VisualCardTest, ADiagramWhoseSlideMovedOnIsDrawnInTheCurrentSlidesColours) {
    store({testing::diagramVisual(QStringLiteral("a0"), 0, Format::ascii, kASCII)});
    session().deck().slides.get().at(0)->notes.set(QStringLiteral("editado"));
    session().commit(QStringLiteral("Editar apresentação"));
    session().select(2);
    const auto shown = card(0);
    ASSERT_TRUE(shown->preview());
    EXPECT_EQ(shown->preview()->pixel(1, 1), Theme::color(QStringLiteral("#203A5C")).rgb());
}

TEST_F(VisualCardTest, ASettledProposalShowsItsOutcomeInsteadOfTheActions) {
    store({testing::diagramVisual(QStringLiteral("m0"), 0, Format::mermaid, kMermaid)});
    const std::vector<std::pair<Outcome, QString>> cases = {
        {Outcome::applied, QStringLiteral("Inserido na apresentação")},
        {Outcome::discarded, QStringLiteral("Recurso não inserido")},
        {Outcome::superseded, QStringLiteral("Recurso não inserido")},
    };
    const auto shown = card(0);
    EXPECT_TRUE(shown->actionRow()->isVisible());
    for (const auto& [outcome, line] : cases) {
        AIVisualProposal settled = stored().front();
        settled.outcome = outcome;
        shown->setProposal(settled);
        EXPECT_FALSE(shown->actionRow()->isVisible());
        EXPECT_TRUE(shown->outcomeLabel()->isVisible());
        EXPECT_EQ(shown->outcomeLabel()->text(), line);
        // The same visual keeps its preview.
        EXPECT_TRUE(shown->preview());
    }
}

TEST_F(VisualCardTest, InsertAndDiscardGoThroughTheAssistantAndTheCardFollows) {
    store({testing::diagramVisual(QStringLiteral("m1"), 1, Format::mermaid, kMermaid),
           testing::diagramVisual(QStringLiteral("m0"), 0)});
    const auto inserting = card(0);
    const auto discarding = card(1);
    inserting->insertButton()->click();
    EXPECT_EQ(fixture.undo.undoText(), QStringLiteral("Inserir diagrama mermaid do assistente"));
    EXPECT_EQ(session().deck().slides.get().at(1)->blocks.get().back()->kind.get(),
              BlockKind::mermaid);
    discarding->discardButton()->click();
    ASSERT_TRUE(testing::spinUntil(
        [&] {
            return inserting->outcomeLabel()->isVisible() &&
                   discarding->outcomeLabel()->isVisible();
        },
        5'000));
    EXPECT_EQ(inserting->outcomeLabel()->text(), QStringLiteral("Inserido na apresentação"));
    EXPECT_EQ(discarding->outcomeLabel()->text(), QStringLiteral("Recurso não inserido"));
    EXPECT_EQ(stored().at(1).outcome, Outcome::discarded);
}

TEST_F(VisualCardTest, WhileTheAssistantAnswersTheActionsAreDisabled) {
    store({testing::diagramVisual(QStringLiteral("m0"), 0)});
    const auto shown = card(0);
    auto service = std::make_shared<testing::HeldService>();
    assistant->setQuestion(QStringLiteral("Resuma."));
    assistant->send(session(), [service] { return service; });
    ASSERT_TRUE(assistant->running());
    // Sending superseded the visual; pending again, only the running turn disables it.
    session().editorial().modify([](AIEditorialState& state) {
        state.conversations[0].turns[0].visuals[0].outcome = Outcome::pending;
    });
    ASSERT_TRUE(testing::spinUntil(
        [&] { return shown->actionRow()->isVisible() && !shown->actionRow()->isEnabled(); },
        5'000));
    service->release();
    ASSERT_TRUE(testing::spinUntil([&] { return !assistant->running(); }, 20'000));
    EXPECT_TRUE(testing::spinUntil([&] { return shown->actionRow()->isEnabled(); }, 5'000));
}

TEST_F(VisualCardTest, TheEditorsCommitInsertsTheBitmapOrStaysOpenWithTheReason) {
    store({testing::diagramVisual(QStringLiteral("a1"), 1, Format::ascii, kASCII)});
    const auto shown = card(0);

    const auto failure = [](const std::function<void()>& commit) {
        try {
            commit();
        } catch (const AIError& error) {
            return error.localizedDescription();
        }
        return QString();
    };
    EXPECT_EQ(failure([&] { shown->commitEditedImage(QImage()); }),
              QStringLiteral("Não foi possível abrir esta imagem."));
    // A card whose turn the conversation does not hold: refused without a notice.
    const auto stray = card(0, QUuid::createUuid());
    EXPECT_EQ(failure([&] { stray->commitEditedImage(*stray->preview()); }),
              QStringLiteral("Não foi possível inserir a imagem."));
    EXPECT_EQ(fixture.undo.count(), 0);

    shown->openEditor();
    EXPECT_TRUE(shown->editing());
    ASSERT_NE(shown->editorSheet(), nullptr);
    EXPECT_FALSE(shown->editorSheet()->replaceButton()->isVisible());
    EXPECT_EQ(failure([&] { shown->commitEditedImage(*shown->preview()); }), QString());
    const Block& inserted = *session().deck().slides.get().at(1)->blocks.get().back();
    EXPECT_EQ(inserted.kind.get(), BlockKind::image);
    EXPECT_EQ(fixture.undo.undoText(), QStringLiteral("Inserir diagrama ascii do assistente"));
    shown->editorSheet()->reject();
    EXPECT_TRUE(testing::spinUntil([&] { return !shown->editing(); }, 5'000));
}

}  // namespace
}  // namespace lumora
