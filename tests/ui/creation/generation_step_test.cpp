#include "ui/creation/ai_generation_step.h"

#include "ai/ai_connection.h"
#include "document/file/deck_document.h"
#include "platform/defaults.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ui/creation/review_support.h"
#include "ui/creation/ai_generation_editorial_view.h"
#include "ui/creation/editorial_document.h"
#include "ui/creation/outline_editor.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::completedJob;
using testing::jobIn;
using testing::sampleOutline;
using testing::shownButton;
using testing::shownChild;
using testing::shownTexts;
using testing::workWith;

class GenerationStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AIGenerationStep::Environment environment;
        environment.presentReview = [this](std::shared_ptr<DeckDocument> document) {
            presented = std::move(document);
        };
        step = std::make_unique<AIGenerationStep>(workspace(), environment);
        step->resize(760, 900);
    }
    AIWorkspace& workspace() { return *fixture.workspace; }
    void settle() {
        // A redraw is queued, and the widgets it adds show on the turn after.
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::processEvents();
        }
    }
    QStringList texts() {
        settle();
        return shownTexts(*step);
    }
    QProgressBar* progress() {
        settle();
        return shownChild<QProgressBar>(*step, QStringLiteral("progress"));
    }
    void save(const std::string& name) {
        settle();
        step->show();
        testing::savePNGAtWidth(*step, 700, name);
    }

    testing::WorkspaceFixture fixture;
    std::unique_ptr<AIGenerationStep> step;
    std::shared_ptr<DeckDocument> presented;
};

TEST_F(GenerationStepTest, BeforeTheFirstReplyItOffersToResume) {
    workspace().work.set(workWith(std::nullopt));
    workspace().running.set(true);
    EXPECT_TRUE(texts().contains("Enviando o material"));
    ASSERT_NE(progress(), nullptr);
    EXPECT_EQ(progress()->maximum(), 0) << "indeterminate while sending";

    workspace().running.set(false);
    EXPECT_TRUE(texts().contains("Retomar geração"));
    EXPECT_FALSE(texts().contains("Enviando o material"));
    EXPECT_EQ(progress(), nullptr);
    EXPECT_TRUE(
        texts().contains("O material foi guardado neste computador. Se a conexão for "
                         "interrompida, retome este mesmo trabalho."));
}

TEST_F(GenerationStepTest, AwaitingTheOutlineShowsTheEditorInPlaceOfTheReadOnlyOutline) {
    AIJob job = jobIn(AIJob::Status::awaitingOutline);
    job.outline = sampleOutline(4);
    workspace().work.set(workWith(job));
    workspace().outlineReview.set(sampleOutline(4));
    ASSERT_NE(progress(), nullptr);
    EXPECT_EQ(progress()->value(), 400);
    EXPECT_TRUE(texts().contains("Confira o roteiro para continuar"));
    EXPECT_TRUE(step->outlineEditor()->isVisibleTo(step.get()));
    EXPECT_EQ(shownChild(*step, QStringLiteral("readOnlyOutline")), nullptr);
    save("generation-awaiting-outline");

    // Without a copy under review the outline's place stays empty.
    workspace().outlineReview.set(std::nullopt);
    settle();
    EXPECT_FALSE(step->outlineEditor()->isVisibleTo(step.get()));
    EXPECT_EQ(shownChild(*step, QStringLiteral("readOnlyOutline")), nullptr);

    // Composing again: the planned outline is read-only.
    job.status = AIJob::Status::composing;
    workspace().work.set(workWith(job));
    const QStringList shown = texts();
    EXPECT_NE(shownChild(*step, QStringLiteral("readOnlyOutline")), nullptr);
    EXPECT_TRUE(shown.contains("Roteiro"));
    EXPECT_TRUE(shown.contains("04"));
    EXPECT_TRUE(shown.contains("Objetivo 4"));
    EXPECT_EQ(progress()->value(), 550);
}

TEST_F(GenerationStepTest, StoppedJobsShowTheErrorAndTheRestartNote) {
    AIJob failed = jobIn(AIJob::Status::failed);
    failed.error = QStringLiteral("O serviço não conseguiu compor os slides.");
    workspace().work.set(workWith(failed));
    QStringList shown = texts();
    EXPECT_TRUE(shown.contains("Geração interrompida"));
    EXPECT_EQ(progress(), nullptr);
    ASSERT_NE(shownChild(*step, QStringLiteral("jobError")), nullptr);
    EXPECT_TRUE(shown.contains("O serviço não conseguiu compor os slides."));
    const QString note = QStringLiteral(
        "Seu material e o briefing continuam preenchidos nesta janela. \"Preparar outra "
        "apresentação\" descarta só esta tentativa — você não perde o que digitou.");
    EXPECT_TRUE(shown.contains(note));
    save("generation-failed");

    workspace().work.set(workWith(jobIn(AIJob::Status::cancelled)));
    shown = texts();
    EXPECT_TRUE(shown.contains("Geração cancelada"));
    EXPECT_EQ(shownChild(*step, QStringLiteral("jobError")), nullptr);
    EXPECT_TRUE(shown.contains(note));
    EXPECT_EQ(shownChild(*step, QStringLiteral("fitReport")), nullptr);
}

TEST_F(GenerationStepTest, TheReviewOffersTheChecklistOnlyForACompletedJobWithIssues) {
    const QString offer = QStringLiteral("Conferir apontamentos e propor ajustes…");
    // Issues while still reviewing: listed, but nothing to work through yet.
    AIJob reviewing = completedJob(2);
    reviewing.status = AIJob::Status::reviewing;
    workspace().work.set(workWith(reviewing));
    QStringList shown = texts();
    EXPECT_TRUE(shown.contains("Cobre Pontos obrigatórios e Pontos obrigatórios."));
    EXPECT_TRUE(shown.contains("Slide 1: Encurte o texto."));
    EXPECT_TRUE(shown.contains("Slide 2: Encurte o texto."));
    EXPECT_EQ(shownButton(*step, offer), nullptr);

    // Completed without a stored checklist: the offer, no pending count.
    workspace().work.set(workWith(completedJob(2)));
    settle();
    EXPECT_NE(shownButton(*step, offer), nullptr);
    EXPECT_EQ(shownChild(*step, QStringLiteral("pendingCount")), nullptr);
    EXPECT_NE(shownChild(*step, QStringLiteral("editorHint")), nullptr);

    // A stored checklist gives the count; running or measuring turns the offer off.
    AIWork work = workWith(completedJob(2));
    AIEditorialState state;
    state.items.resize(2);
    state.items[1].status = AIEditorialItem::Status::resolved;
    work.editorialState = state;
    workspace().work.set(work);
    shown = texts();
    EXPECT_TRUE(shown.contains("1 pendente(s) no checklist"));
    EXPECT_TRUE(shownButton(*step, offer)->isEnabled());
    workspace().checkingFit.set(true);
    settle();
    EXPECT_FALSE(shownButton(*step, offer)->isEnabled());
    workspace().checkingFit.set(false);
    workspace().running.set(true);
    settle();
    EXPECT_FALSE(shownButton(*step, offer)->isEnabled());
    workspace().running.set(false);

    // No issues: the summary alone.
    workspace().work.set(workWith(completedJob(0)));
    shown = texts();
    EXPECT_TRUE(shown.contains("Revisão editorial original"));
    EXPECT_EQ(shownButton(*step, offer), nullptr);
    EXPECT_FALSE(shown.contains(
        "Os apontamentos acompanham a apresentação como um checklist. Você pode propor ajustes "
        "agora ou resolver depois no assistente editorial."));
}

TEST_F(GenerationStepTest, TheOfferBuildsTheReviewDocumentOrReportsWhyNot) {
    workspace().work.set(workWith(completedJob(2)));
    settle();
    QAbstractButton* offer =
        shownButton(*step, QStringLiteral("Conferir apontamentos e propor ajustes…"));
    ASSERT_NE(offer, nullptr);
    offer->click();
    ASSERT_NE(presented, nullptr);
    EXPECT_TRUE(presented->text().contains("Ponto 2"));
    EXPECT_EQ(presented->editorial().state().items.size(), 2u);
    EXPECT_EQ(workspace().notice.get(), std::nullopt);

    // Both reports under the review.
    AIResearchCheck partial;
    partial.sourceId = QStringLiteral("web-1");
    partial.title = QStringLiteral("Relatório anual");
    partial.origin = QStringLiteral("https://exemplo.org/relatorio");
    partial.outcome = AIResearchCheck::Outcome::partial;
    partial.found = 1;
    partial.total = 3;
    workspace().researchChecks.set({partial});
    workspace().fitFindings.set({AIFitFinding{2, QStringLiteral("Ponto 3"), 0.65, false}});
    settle();
    EXPECT_NE(shownChild(*step, QStringLiteral("researchReport")), nullptr);
    EXPECT_NE(shownChild(*step, QStringLiteral("splitButton")), nullptr);
    save("generation-completed");

    // A draft the converter refuses: the notice, nothing presented.
    presented.reset();
    AIJob broken = completedJob(1);
    broken.draft->schemaVersion = 2;
    workspace().work.set(workWith(broken));
    workspace().relieved.set(std::nullopt);
    settle();
    shownButton(*step, QStringLiteral("Conferir apontamentos e propor ajustes…"))->click();
    EXPECT_EQ(presented, nullptr);
    EXPECT_EQ(workspace().notice.get(),
              "A resposta do serviço não corresponde ao formato desta versão do Lumora.");
}

TEST(GenerationStepReview, ConcludingTheSheetStoresTheComposedTextAndChecklistInTheWork) {
    testing::WorkspaceFixture fixture;
    AIWorkspace& workspace = *fixture.workspace;
    MemoryDefaults defaults;
    AIConnection connection(defaults, std::make_shared<MemorySecretStore>());
    AIGenerationStep::Environment environment;
    environment.connection = &connection;
    environment.defaults = &defaults;
    environment.editorialFolder = fixture.folder.filePath(QStringLiteral("Editorial"));
    QWidget window;
    auto* step = new AIGenerationStep(workspace, environment, &window);
    window.show();
    workspace.work.set(workWith(completedJob(2)));
    QApplication::processEvents();
    QApplication::processEvents();
    shownButton(*step, QStringLiteral("Conferir apontamentos e propor ajustes…"))->click();
    QApplication::processEvents();

    auto* sheet = window.findChild<AIGenerationEditorialView*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    const QString composed = sheet->document()->text();
    sheet->doneButton()->click();
    const std::optional<AIWork>& work = workspace.work.get();
    ASSERT_TRUE(work.has_value());
    EXPECT_EQ(work->correctedMarkdown, composed);
    ASSERT_TRUE(work->editorialState.has_value());
    EXPECT_EQ(work->editorialState->items.size(), 2u);
    EXPECT_EQ(workspace.relieved.get(), composed);
}

TEST(EditorialDocument, IsTheComposedDeckOrTheNotice) {
    testing::WorkspaceFixture fixture;
    AIWorkspace& workspace = *fixture.workspace;

    workspace.work.set(workWith(jobIn(AIJob::Status::reviewing)));
    EXPECT_EQ(editorialDocumentOrNotice(workspace), nullptr);
    EXPECT_EQ(workspace.notice.get(), "Aguarde a conclusão da geração.");

    workspace.work.set(workWith(completedJob(1)));
    const std::shared_ptr<DeckDocument> document = editorialDocumentOrNotice(workspace);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->text().contains("Ponto 3"));
    EXPECT_EQ(document->editorial().state().items.size(), 1u);
    EXPECT_TRUE(workspace.work.get().has_value()) << "the creation window keeps its work";
}

}  // namespace
}  // namespace lumora
