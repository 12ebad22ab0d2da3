#include "ai/assistant/ai_assistant.h"

#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "tests/ai/assistant/visual_conversation.h"
#include "tests/document/session_support.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Format = AIGeneratedVisual::Format;
using Outcome = AIProposalOutcome;

const QString kDeck = QStringLiteral(
    "# Abertura\n\nBoas-vindas.\n\n---\n\n# Fluxo\n\nComo os pedidos andam.\n\n---\n\n# Fim\n");
const QString kStale = QStringLiteral(
    "O slide mudou desde a geração. Peça uma nova prévia para inserir neste conteúdo.");

AIGeneratedVisual diagram(const QString& id, qint64 slide, Format format = Format::mermaid) {
    return testing::diagramVisual(id, slide, format);
}

AIGeneratedVisual image(const QString& id, qint64 slide) {
    return testing::imageVisual(id, slide);
}

class AssistantVisualsTest : public ::testing::Test {
  public:
    void SetUp() override { open(fixture.scratch.path(QStringLiteral("Aula/aula.md"))); }

    void open(const std::optional<QString>& path) {
        if (path) {
            QDir().mkpath(QFileInfo(*path).path());
        }
        fixture.open(kDeck, path);
        assistant = std::make_unique<AIAssistant>(
            AIWorkArchive(fixture.scratch.path(QStringLiteral("Assistance/current-work.json"))));
    }
    DocumentSession& session() { return *fixture.session; }
    AIEditorialChecklist& checklist() { return session().editorial(); }

    void store(const std::vector<AIGeneratedVisual>& visuals) {
        testing::storeVisuals(session(), *assistant, turn, visuals);
    }
    const AIVisualProposal& stored(const QString& id) {
        for (const AIVisualProposal& visual :
             checklist().state().conversations.front().turns.front().visuals) {
            if (visual.id() == id) {
                return visual;
            }
        }
        throw std::logic_error("no such visual");
    }
    const BlockList& blocks(int slide) {
        return session().deck().slides.get().at(slide)->blocks.get();
    }

    testing::SessionFixture fixture;
    std::unique_ptr<AIAssistant> assistant;
    QUuid turn = QUuid::createUuid();
};

TEST_F(AssistantVisualsTest, InsertsAMermaidDiagramAsOneUndoStepAndReanchorsTheSlidesOthers) {
    store({diagram(QStringLiteral("m1"), 1), diagram(QStringLiteral("a1"), 1, Format::ascii),
           diagram(QStringLiteral("m0"), 0)});
    const DeckAddress before = stored(QStringLiteral("a1")).address;
    const QString text = session().document()->text();
    // Committing the deck binds the editorial persistence again: count the state's changes.
    int writes = 0;
    const auto listener = checklist().registrar().addListener(
        [&](int property) { writes += property == int(AIEditorialChecklist::Property::state); });

    ASSERT_TRUE(assistant->insertVisual(QStringLiteral("m1"), turn, session()));
    ASSERT_EQ(blocks(1).size(), 3u);
    EXPECT_EQ(blocks(1).back()->kind.get(), BlockKind::mermaid);
    EXPECT_EQ(blocks(1).back()->text.get(), QStringLiteral("graph TD; A-->B"));
    EXPECT_EQ(fixture.undo.undoText(), QStringLiteral("Inserir diagrama mermaid do assistente"));
    EXPECT_EQ(fixture.undo.count(), 1);
    EXPECT_EQ(stored(QStringLiteral("m1")).outcome, Outcome::applied);
    // The other visual of slide 2 follows the slide's new anchor; slide 1's keeps its own.
    EXPECT_EQ(stored(QStringLiteral("a1")).address,
              *DeckRevision::addressOfSlide(1, session().deck()));
    EXPECT_NE(stored(QStringLiteral("a1")).address, before);
    EXPECT_EQ(stored(QStringLiteral("m0")).address,
              *DeckRevision::addressOfSlide(0, session().deck()));
    EXPECT_EQ(writes, 2);
    checklist().registrar().removeListener(listener);
    EXPECT_EQ(assistant->notice(), std::nullopt);

    // The follower still inserts, as the code block of an ASCII drawing.
    ASSERT_TRUE(assistant->insertVisual(QStringLiteral("a1"), turn, session()));
    EXPECT_EQ(blocks(1).back()->kind.get(), BlockKind::code);
    EXPECT_EQ(blocks(1).back()->language.get(), QStringLiteral("ascii"));
    EXPECT_EQ(fixture.undo.undoText(), QStringLiteral("Inserir diagrama ascii do assistente"));

    fixture.undo.undo();
    fixture.undo.undo();
    EXPECT_EQ(session().document()->text(), text);
    EXPECT_EQ(blocks(1).size(), 2u);
}

TEST_F(AssistantVisualsTest, InsertsAnEditedBitmapAsAnImageNamedAfterTheProposal) {
    store({diagram(QStringLiteral("m1"), 1), image(QStringLiteral("i0"), 0)});
    const QByteArray edited = testing::png(5, 5, Qt::red);
    ASSERT_TRUE(assistant->insertVisual(QStringLiteral("m1"), turn, session(), edited));
    const Block& inserted = *blocks(1).back();
    EXPECT_EQ(inserted.kind.get(), BlockKind::image);
    EXPECT_EQ(inserted.imageAlt.get(), QStringLiteral("inline fit"));
    EXPECT_TRUE(inserted.imagePath.get().startsWith(QStringLiteral("images/visual-")));
    QFile file(QDir(*session().directory()).filePath(inserted.imagePath.get()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), edited);
    EXPECT_EQ(fixture.undo.undoText(), QStringLiteral("Inserir diagrama mermaid do assistente"));

    // A generated image comes back from its preview file.
    ASSERT_TRUE(assistant->insertVisual(QStringLiteral("i0"), turn, session()));
    EXPECT_EQ(blocks(0).back()->kind.get(), BlockKind::image);
    EXPECT_EQ(fixture.undo.undoText(), QStringLiteral("Inserir imagem do assistente"));
}

TEST_F(AssistantVisualsTest, RefusesWithoutTouchingDeckOrConversation) {
    struct Case {
        const char* name;
        std::function<void(AssistantVisualsTest&)> arrange;
        QString id;
        std::optional<QString> notice;
    };
    const std::vector<Case> cases = {
        {"slide edited since the reply",
         [](AssistantVisualsTest& t) {
             t.session().deck().slides.get().at(1)->notes.set(QStringLiteral("nova nota"));
             t.session().commit(QStringLiteral("Editar apresentação"));
         },
         QStringLiteral("m1"), kStale},
        {"preview file gone",
         [](AssistantVisualsTest& t) {
             QFile::remove(t.stored(QStringLiteral("i0")).cachedImageURL->toLocalFile());
         },
         QStringLiteral("i0"),
         QStringLiteral("A prévia da imagem não está mais disponível. Peça uma nova geração.")},
        {"preview file outside the cache",
         [](AssistantVisualsTest& t) {
             const QString elsewhere =
                 t.fixture.scratch.write(QStringLiteral("fora.png"), testing::png(6, 4));
             t.checklist().modify([&](AIEditorialState& state) {
                 state.conversations[0].turns[0].visuals[1].cachedImageURL =
                     QUrl::fromLocalFile(elsewhere);
             });
         },
         QStringLiteral("i0"),
         QStringLiteral("A prévia da imagem não está mais disponível. Peça uma nova geração.")},
        {"unknown id", {}, QStringLiteral("x9"), std::nullopt},
        {"applied",
         [](AssistantVisualsTest& t) {
             t.checklist().modify([](AIEditorialState& state) {
                 state.conversations[0].turns[0].visuals[0].outcome = Outcome::applied;
             });
         },
         QStringLiteral("m1"), std::nullopt},
        {"discarded",
         [](AssistantVisualsTest& t) {
             t.assistant->discardVisual(QStringLiteral("m1"), t.turn, t.session());
         },
         QStringLiteral("m1"), std::nullopt},
        {"superseded",
         [](AssistantVisualsTest& t) {
             t.checklist().modify([](AIEditorialState& state) {
                 state.conversations[0].turns[0].visuals[0].outcome = Outcome::superseded;
             });
         },
         QStringLiteral("m1"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.undo.clear();
        store({diagram(QStringLiteral("m1"), 1), image(QStringLiteral("i0"), 0)});
        assistant->setNotice(std::nullopt);
        if (c.arrange) {
            c.arrange(*this);
        }
        const QString text = session().document()->text();
        const AIEditorialState state = checklist().state();
        const int steps = fixture.undo.count();
        EXPECT_FALSE(assistant->insertVisual(c.id, turn, session()));
        EXPECT_EQ(session().document()->text(), text);
        EXPECT_EQ(checklist().state(), state);
        EXPECT_EQ(fixture.undo.count(), steps);
        if (c.notice) {
            ASSERT_TRUE(assistant->notice());
            EXPECT_EQ(*assistant->notice(), *c.notice);
        } else {
            EXPECT_EQ(assistant->notice(), std::nullopt);
        }
    }
}

TEST_F(AssistantVisualsTest, AnImageOfAnUnsavedDeckAsksForASave) {
    open(std::nullopt);
    store({image(QStringLiteral("i0"), 0), diagram(QStringLiteral("m0"), 0)});
    const QString text = session().document()->text();
    EXPECT_FALSE(assistant->insertVisual(QStringLiteral("i0"), turn, session()));
    EXPECT_EQ(assistant->notice(),
              QStringLiteral("Salve a apresentação antes de inserir a imagem gerada."));
    EXPECT_EQ(session().document()->text(), text);
    EXPECT_EQ(stored(QStringLiteral("i0")).outcome, Outcome::pending);
    // A diagram needs no folder.
    EXPECT_TRUE(assistant->insertVisual(QStringLiteral("m0"), turn, session()));
}

TEST_F(AssistantVisualsTest, DiscardingIsOneWriteOfAPendingVisualOnly) {
    store({diagram(QStringLiteral("m1"), 1), diagram(QStringLiteral("m0"), 0)});
    ASSERT_TRUE(assistant->insertVisual(QStringLiteral("m0"), turn, session()));
    int writes = 0;
    checklist().setPersistence([&] { ++writes; });
    assistant->discardVisual(QStringLiteral("m1"), turn, session());
    EXPECT_EQ(stored(QStringLiteral("m1")).outcome, Outcome::discarded);
    EXPECT_EQ(writes, 1);
    assistant->discardVisual(QStringLiteral("x9"), turn, session());
    assistant->discardVisual(QStringLiteral("m1"), QUuid::createUuid(), session());
    // An inserted visual stays inserted.
    assistant->discardVisual(QStringLiteral("m0"), turn, session());
    EXPECT_EQ(stored(QStringLiteral("m0")).outcome, Outcome::applied);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(assistant->insertVisual(QStringLiteral("m1"), turn, session()));
}

TEST_F(AssistantVisualsTest, WhileATurnRunsInsertingWaitsAndDiscardingDoesNot) {
    store({diagram(QStringLiteral("m1"), 1), diagram(QStringLiteral("m0"), 0)});
    auto service = std::make_shared<testing::HeldService>();
    assistant->setQuestion(QStringLiteral("Resuma o slide."));
    assistant->send(session(), [service] { return service; });
    ASSERT_TRUE(assistant->running());
    // Sending superseded them; pending again, only the running turn stands in the way.
    checklist().modify([](AIEditorialState& state) {
        for (AIVisualProposal& visual : state.conversations[0].turns[0].visuals) {
            visual.outcome = Outcome::pending;
        }
    });
    assistant->discardVisual(QStringLiteral("m0"), turn, session());
    EXPECT_EQ(stored(QStringLiteral("m0")).outcome, Outcome::discarded);
    EXPECT_FALSE(assistant->insertVisual(QStringLiteral("m1"), turn, session()));
    EXPECT_EQ(blocks(1).size(), 2u);
    service->release();
    assistant->cancel(session());
    QThreadPool::globalInstance()->waitForDone(20'000);
}

}  // namespace
}  // namespace lumora
