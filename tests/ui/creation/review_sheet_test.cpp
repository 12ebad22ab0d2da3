#include "ui/creation/ai_generation_editorial_view.h"

#include "ai/assistant/ai_assistant.h"

#include "ai/ai_connection.h"
#include "document/file/deck_document.h"
#include "document/session/document_session.h"
#include "platform/defaults.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ai/assistant/assistant_support.h"
#include "tests/ui/ui_support.h"
#include "ui/assistant/ai_assistant_panel.h"
#include "ui/stage/slide_stage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace lumora {
namespace {

QString deckOf(int slides) {
    QStringList parts;
    for (int index = 0; index < slides; ++index) {
        parts << QStringLiteral("# Slide %1\n\nTexto %1.").arg(index + 1);
    }
    return parts.join(QStringLiteral("\n\n---\n\n")) + QLatin1Char('\n');
}

AIEditorialState checklistOf(int items) {
    AIEditorialState state;
    state.summary = QStringLiteral("Revisão");
    for (int index = 0; index < items; ++index) {
        AIEditorialItem item;
        item.id = QUuid::createUuid();
        item.message = QStringLiteral("Apontamento %1").arg(index + 1);
        state.items.push_back(item);
    }
    return state;
}

class ReviewSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::useAppStyle();
        document = DeckDocument::create(deckOf(12), checklistOf(2));
        AIGenerationEditorialView::Environment environment;
        environment.defaults = &defaults;
        environment.connection = &connection;
        environment.persist = [this](const QString& markdown, const AIEditorialState& state) {
            saved.push_back({markdown, state});
        };
        environment.editorialFolder = folder.filePath(QStringLiteral("Editorial"));
        environment.workArchive =
            AIWorkArchive(folder.filePath(QStringLiteral("Assistance/current-work.json")));
        sheet = std::make_unique<AIGenerationEditorialView>(document, environment);
    }
    void settle() {
        // A redraw is queued, and the widgets it adds show on the turn after.
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::processEvents();
        }
    }

    struct Saved {
        QString markdown;
        AIEditorialState state;
    };
    QTemporaryDir folder;
    MemoryDefaults defaults;
    AIConnection connection{defaults, std::make_shared<MemorySecretStore>()};
    std::shared_ptr<DeckDocument> document;
    std::vector<Saved> saved;
    std::unique_ptr<AIGenerationEditorialView> sheet;
};

TEST_F(ReviewSheetTest, OpeningAndConcludingStoresTheUnchangedTextAndChecklist) {
    EXPECT_EQ(sheet->size(), QSize(900, 680));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    ASSERT_NE(sheet->panel(), nullptr);
    EXPECT_EQ(&sheet->panel()->assistant(), &sheet->assistant());
    sheet->show();
    settle();
    ASSERT_EQ(saved.size(), 1u) << "the first display saves";
    EXPECT_EQ(saved[0].markdown, deckOf(12));
    EXPECT_EQ(saved[0].state, document->editorial().state());
    EXPECT_EQ(saved[0].state.items.size(), 2u);
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet->stage()->shownImage().isNull(); }));
    ASSERT_TRUE(
        sheet->grab().save(QString::fromStdString(testing::outputPath("review-sheet.png"))));

    // The panel's connect action: the connection sheet over this one.
    sheet->showConnection();
    ASSERT_NE(sheet->connectionSheet(), nullptr);
    EXPECT_TRUE(sheet->connectionSheet()->isVisible());
    EXPECT_EQ(sheet->connectionSheet()->parentWidget(), sheet.get());
    sheet->connectionSheet()->closeButton()->click();
    settle();

    sheet->doneButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].markdown, deckOf(12));
}

TEST_F(ReviewSheetTest, NavigationStaysWithinTheDeck) {
    sheet->show();
    settle();
    EXPECT_EQ(sheet->positionLabel()->text(), "Slide 1 de 12");
    sheet->previousButton()->click();
    settle();
    EXPECT_EQ(sheet->session().index(), 0);
    sheet->nextButton()->click();
    sheet->nextButton()->click();
    settle();
    EXPECT_EQ(sheet->positionLabel()->text(), "Slide 3 de 12");
    sheet->session().select(11);
    sheet->nextButton()->click();
    settle();
    EXPECT_EQ(sheet->session().index(), 11);
    EXPECT_EQ(sheet->positionLabel()->text(), "Slide 12 de 12");
}

TEST_F(ReviewSheetTest, EveryChangeSavesAndUndoneChangesSaveTheRestoredText) {
    sheet->show();
    settle();
    const QString edited = deckOf(12).replace(QStringLiteral("Texto 2."), QStringLiteral("Novo."));
    document->replaceText(edited, &sheet->undoStack(), QStringLiteral("Aplicar proposta"));
    settle();
    EXPECT_EQ(saved.back().markdown, edited);

    document->editorial().setStatus(AIEditorialItem::Status::dismissed,
                                    {document->editorial().state().items[0].id},
                                    sheet->session().deck());
    EXPECT_EQ(saved.back().state.items[0].status, AIEditorialItem::Status::dismissed);

    // Undo in the sheet's own window.
    QTest::keySequence(sheet.get(), QKeySequence::Undo);
    settle();
    EXPECT_EQ(document->text(), deckOf(12));
    EXPECT_EQ(saved.back().markdown, deckOf(12));
}

TEST_F(ReviewSheetTest, StaysOpenWhileTheAssistantAnswers) {
    sheet->show();
    settle();
    auto script = std::make_shared<testing::ServiceScript>();
    script->held = true;
    AIAssistant& assistant = sheet->assistant();
    assistant.setQuestion(QStringLiteral("Como deixar o slide 2 mais curto?"));
    assistant.send(sheet->session(), [script]() -> std::shared_ptr<const AIService> {
        return std::make_shared<testing::ScriptedService>(script);
    });
    ASSERT_TRUE(assistant.running());
    settle();
    EXPECT_FALSE(sheet->doneButton()->isEnabled());
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_TRUE(sheet->isVisible());
    sheet->close();
    EXPECT_TRUE(sheet->isVisible());

    script->gate.release();
    ASSERT_TRUE(testing::waitUntil([&] { return !assistant.running(); }));
    settle();
    EXPECT_TRUE(sheet->doneButton()->isEnabled());
    // The answered turn is part of the checklist's state, and so of the work.
    ASSERT_FALSE(saved.back().state.conversations.empty());
    const std::size_t before = saved.size();
    // Closed without "Concluir": still saved.
    sheet->close();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(saved.size(), before + 1);
}

}  // namespace
}  // namespace lumora
