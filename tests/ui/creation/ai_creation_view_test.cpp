// The creation window over a workspace in a scratch data folder: what each step shows, how
// the footer follows the workspace, the gate in front of the service, the frame's reactions
// to the brief and the answer, and the drafts popover.
#include "ui/creation/ai_creation_view.h"

#include "ai/ai_connection.h"
#include "ai/creation/ai_workspace.h"
#include "document/file/deck_document.h"
#include "platform/defaults.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/ui/ui_support.h"
#include "ui/creation/briefing_step.h"
#include "ui/creation/drafts_list.h"
#include "ui/creation/material_step.h"
#include "ui/creation/step_indicator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::savePNG;
using testing::spin;

const QString kCode = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");  // 32 characters

AIBrief validBrief() {
    AIBrief brief;
    brief.topic = QStringLiteral("Energia solar em escolas");
    brief.audience = QStringLiteral("Diretores");
    brief.objective = QStringLiteral("Aprovar um piloto");
    return brief;
}

AIWork workWith(std::optional<AIJob::Status> status) {
    AIWork work;
    work.request.brief = validBrief();
    work.endpoint = QStringLiteral("http://127.0.0.1:9/");
    work.key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (status) {
        AIJob job;
        job.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        job.status = *status;
        if (*status == AIJob::Status::failed) {
            job.error = QStringLiteral("O serviço não conseguiu compor os slides.");
        }
        work.job = job;
    }
    return work;
}

AISource sourceOf(AISource::Kind kind, const QString& title, int parts, int characters,
                  const QStringList& warnings = {}) {
    AISource source;
    source.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    source.title = title;
    source.kind = kind;
    for (int index = 1; index <= parts; ++index) {
        source.parts.push_back({source.id + QLatin1Char('-') + QString::number(index),
                                QStringLiteral("Página %1").arg(index),
                                QStringLiteral("texto ").repeated(characters / 6)});
    }
    source.warnings = warnings;
    return source;
}

class CreationViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::useAppStyle();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString workFile() const {
        return folder.filePath(QStringLiteral("Lumora/Assistance/current-work.json"));
    }
    AIWorkArchive archive() const { return AIWorkArchive(workFile()); }

    std::unique_ptr<AICreationView> makeView(bool configured = false) {
        if (configured) {
            defaults.setValue(QStringLiteral("ai.serviceAddress"),
                              QStringLiteral("http://127.0.0.1:9/"));
        }
        AICreationView::Environment environment;
        environment.defaults = &defaults;
        environment.secrets = store;
        environment.workFile = workFile();
        environment.editorialFolder = folder.filePath(QStringLiteral("Editorial"));
        environment.initialAccessCode = configured ? kCode : QString();
        environment.openDocument = [this](std::shared_ptr<DeckDocument> document) {
            opened.push_back(std::move(document));
        };
        auto view = std::make_unique<AICreationView>(std::move(environment));
        view->show();
        spin(20);
        return view;
    }
    static void settle() { spin(60); }
    static void press(QPushButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        button->click();
        settle();
    }
    // The window with its step scrolled to the end, for what lies below the fold.
    void pictureOfEnd(AICreationView& view, const std::string& name) {
        spin(50);
        QScrollBar* bar = view.scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        picture(view, name);
        bar->setValue(0);
    }
    void picture(QWidget& widget, const std::string& name) {
        spin(50);
        widget.grab().save(QString::fromStdString(testing::outputPath(name + ".png")));
    }

    QTemporaryDir folder;
    MemoryDefaults defaults;
    std::shared_ptr<MemorySecretStore> store = std::make_shared<MemorySecretStore>();
    std::vector<std::shared_ptr<DeckDocument>> opened;
};

TEST_F(CreationViewTest, ANewWindowStartsOnTheMaterialStepWithNothingSent) {
    auto view = makeView();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Criar com assistência"));
    EXPECT_EQ(view->size(), QSize(840, 720));
    EXPECT_EQ(view->minimumSize(), QSize(780, 630));
    EXPECT_EQ(view->workspace().step.peek(), 0);
    EXPECT_EQ(view->stepIndicator()->step(), 0);
    EXPECT_TRUE(view->materialStep()->isVisible());
    EXPECT_FALSE(view->briefingStep()->isVisible());
    EXPECT_FALSE(view->draftsButton()->isVisible());
    EXPECT_EQ(view->accessButton()->text(), QStringLiteral("Conectar ao piloto"));
    EXPECT_FALSE(view->noticeLine()->isVisible());
    EXPECT_FALSE(view->materialStep()->materialList()->isVisible());
    EXPECT_FALSE(QFile::exists(workFile()));
    picture(*view, "material-empty");
}

TEST_F(CreationViewTest, PastedTextHoldsTheContinueButtonUntilItIsAdded) {
    auto view = makeView();
    AIMaterialStep& step = *view->materialStep();
    EXPECT_TRUE(view->footerButton(QStringLiteral("Continuar sem material"))->isDefault());

    // Only spaces and line breaks: nothing to add, nothing holding the step.
    QTest::keyClicks(step.pasteEditor(), QStringLiteral("  "));
    QTest::keyClick(step.pasteEditor(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(step.addTextButton()->isEnabled());
    EXPECT_TRUE(view->footerButton(QStringLiteral("Continuar sem material"))->isEnabled());

    step.pasteEditor()->clear();
    QTest::keyClicks(step.pasteEditor(), QStringLiteral("Paineis solares reduzem a conta."));
    settle();
    EXPECT_EQ(view->workspace().pastedText.peek(),
              QStringLiteral("Paineis solares reduzem a conta."));
    EXPECT_FALSE(view->footerButton(QStringLiteral("Continuar sem material"))->isEnabled());
    press(step.addTextButton());
    ASSERT_EQ(view->workspace().sources.peek().size(), 1u);
    EXPECT_EQ(step.pasteEditor()->toPlainText(), QString());
    ASSERT_NE(view->footerButton(QStringLiteral("Continuar")), nullptr);
    EXPECT_TRUE(step.materialList()->isVisible());
    EXPECT_EQ(step.totalLabel()->text(), QStringLiteral("32 / 80.000 caracteres"));

    // Return answers the default button: on to the briefing.
    view->activateWindow();
    QTest::keyClick(view.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(view->workspace().step.peek(), 1);
}

TEST_F(CreationViewTest, SourceCardsUnfoldCountAndRemove) {
    auto view = makeView();
    AIWorkspace& workspace = view->workspace();
    AIMaterialStep& step = *view->materialStep();
    const AISource slides = sourceOf(AISource::Kind::pptx, QStringLiteral("Proposta.pptx"), 4, 1200,
                                     {QStringLiteral("O slide 2 tem só uma imagem."),
                                      QStringLiteral("As notas do slide 3 estavam vazias."),
                                      QStringLiteral("Uma tabela foi lida como texto.")});
    const AISource page =
        sourceOf(AISource::Kind::url, QStringLiteral("Guia de instalação"), 1, 300);
    const AISource pdf = sourceOf(AISource::Kind::pdf, QStringLiteral("Relatório.pdf"), 2, 150);
    workspace.sources.set({slides, page, pdf});
    settle();
    ASSERT_EQ(step.cards().size(), 3u);
    EXPECT_EQ(step.totalLabel()->text(), QStringLiteral("5.400 / 80.000 caracteres"));
    const auto& cards = step.cards();
    EXPECT_EQ(cards[0].symbolName, QStringLiteral("rectangle.on.rectangle"));
    EXPECT_EQ(cards[1].symbolName, QStringLiteral("globe"));
    EXPECT_EQ(cards[2].symbolName, QStringLiteral("doc.richtext"));
    EXPECT_EQ(cards[0].summary->text(), QStringLiteral("4 trechos · 4.800 caracteres"));
    ASSERT_NE(cards[0].warningCount, nullptr);
    EXPECT_EQ(cards[0].warningCount->text(),
              QStringLiteral("3 observações sobre a extração. Use Conferir para ler."));
    EXPECT_EQ(cards[1].warningCount, nullptr);
    EXPECT_EQ(cards[0].toggle->text(), QStringLiteral("Conferir"));
    EXPECT_EQ(cards[0].remove->toolTip(), QStringLiteral("Remover material"));

    press(step.cards()[0].toggle);
    ASSERT_TRUE(testing::spinUntil([&] { return !step.cards()[0].details.empty(); }, 5000));
    {
        const auto& unfolded = step.cards()[0];
        EXPECT_EQ(unfolded.toggle->text(), QStringLiteral("Recolher"));
        EXPECT_EQ(unfolded.warningCount, nullptr);
        // Four parts (location and text), then the three warnings.
        ASSERT_EQ(unfolded.details.size(), 11u);
        EXPECT_EQ(unfolded.details[0]->text(), QStringLiteral("Página 1"));
        EXPECT_EQ(unfolded.details[8]->text(), QStringLiteral("O slide 2 tem só uma imagem."));
    }
    EXPECT_TRUE(step.expandedSources().contains(slides.id));
    picture(*view, "material-sources");
    pictureOfEnd(*view, "material-sources-end");

    // While a reading runs the inputs and removal freeze; "Cancelar leitura" stays usable.
    workspace.importing.set(true);
    settle();
    EXPECT_TRUE(step.readingProgress()->isVisible());
    EXPECT_TRUE(step.cancelReadingButton()->isEnabled());
    EXPECT_FALSE(step.cards()[1].remove->isEnabled());
    EXPECT_FALSE(step.importButton()->isEnabled());
    EXPECT_FALSE(step.pageField()->isEnabled());
    EXPECT_TRUE(step.cards()[1].toggle->isEnabled());
    picture(*view, "material-reading");
    workspace.importing.set(false);
    settle();
    EXPECT_FALSE(step.cancelReadingButton()->isVisible());

    // Each removal rebuilds the cards on a later turn: wait for it before the next one.
    const auto removeCard = [&](std::size_t index, std::size_t left) {
        press(step.cards()[index].remove);
        ASSERT_TRUE(testing::spinUntil([&] { return step.cards().size() == left; }, 5000));
    };
    removeCard(1, 2);
    ASSERT_EQ(workspace.sources.peek().size(), 2u);
    EXPECT_EQ(step.totalLabel()->text(), QStringLiteral("5.100 / 80.000 caracteres"));
    removeCard(0, 1);
    removeCard(0, 0);
    EXPECT_TRUE(workspace.sources.peek().empty());
    EXPECT_FALSE(step.materialList()->isVisible());
    EXPECT_NE(view->footerButton(QStringLiteral("Continuar sem material")), nullptr);
}

TEST_F(CreationViewTest, ReturnInAnEmptyAddressFieldStillAsksForThePage) {
    auto view = makeView();
    QLineEdit* field = view->materialStep()->pageField();
    EXPECT_FALSE(view->materialStep()->addPageButton()->isEnabled());
    QTest::keyClicks(field, QStringLiteral("   "));
    settle();
    EXPECT_FALSE(view->materialStep()->addPageButton()->isEnabled());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(
        testing::spinUntil([&] { return view->workspace().notice.peek().has_value(); }, 5000));
    EXPECT_EQ(view->workspace().notice.peek(),
              QStringLiteral("Informe um endereço de página válido."));
    settle();
    EXPECT_TRUE(view->noticeLine()->isVisible());
    EXPECT_EQ(view->noticeLabel()->text(), QStringLiteral("Informe um endereço de página válido."));
    // The Return went to the page, not to the footer's default button.
    EXPECT_EQ(view->workspace().step.peek(), 0);
}

TEST_F(CreationViewTest, TheBriefingStepEditsTheBriefAndGuides) {
    auto view = makeView();
    AIWorkspace& workspace = view->workspace();
    press(view->footerButton(QStringLiteral("Continuar sem material")));
    ASSERT_EQ(workspace.step.peek(), 1);
    EXPECT_EQ(view->stepIndicator()->step(), 1);
    AIBriefingStep& step = *view->briefingStep();
    EXPECT_TRUE(step.isVisible());
    EXPECT_EQ(step.durationStepper()->text(), QStringLiteral("Duração: 15 minutos"));
    EXPECT_EQ(step.slideStepper()->text(), QStringLiteral("Slides: 8"));
    EXPECT_EQ(step.durationStepper()->minimum(), 3);
    EXPECT_EQ(step.durationStepper()->maximum(), 90);
    EXPECT_EQ(step.slideStepper()->minimum(), 3);
    EXPECT_EQ(step.slideStepper()->maximum(), 20);
    // The default accent is no preset's colour: it shows as an entry of its own after them.
    EXPECT_EQ(step.accentPicker()->currentText(), QStringLiteral("Padrão"));
    EXPECT_EQ(step.accentPicker()->currentData().toString(), AIBrief().accent);
    EXPECT_EQ(step.accentPicker()->findText(QStringLiteral("Mint")), 0);
    EXPECT_EQ(step.languagePicker()->currentText(), QStringLiteral("Português"));
    EXPECT_EQ(step.guidanceSymbol(), QStringLiteral("exclamationmark.triangle"));
    EXPECT_FALSE(step.clarification()->isVisible());
    EXPECT_FALSE(view->footerButton(QStringLiteral("Gerar apresentação"))->isEnabled());
    picture(*view, "briefing-empty");

    QTest::keyClicks(step.topicField(), QStringLiteral("Energia solar em escolas"));
    QTest::keyClicks(step.audienceField(), QStringLiteral("Diretores"));
    QTest::keyClicks(step.objectiveField(), QStringLiteral("Aprovar um piloto"));
    step.slideStepper()->stepUp();
    const int amber = step.accentPicker()->findText(QStringLiteral("Amber"));
    step.accentPicker()->setCurrentIndex(amber);
    Q_EMIT step.accentPicker()->activated(amber);
    step.pointsEditor()->setPlainText(QStringLiteral(" a \n\nb\n"));
    step.researchToggle()->click();
    step.outlineReviewToggle()->click();
    settle();
    const AIBrief& brief = workspace.brief.peek();
    EXPECT_EQ(brief.topic, QStringLiteral("Energia solar em escolas"));
    EXPECT_EQ(brief.slideCount, 9);
    EXPECT_EQ(brief.accent, QStringLiteral("#FFB000"));
    EXPECT_EQ(brief.mustCover, QStringList({"a", "b"}));
    EXPECT_TRUE(brief.research);
    EXPECT_TRUE(workspace.wantsOutlineReview.peek());
    EXPECT_EQ(step.guidanceSymbol(), QStringLiteral("globe"));
    EXPECT_TRUE(step.explanationLabel()->text().startsWith(
        QStringLiteral("A geração vai parar depois do roteiro")));
    EXPECT_TRUE(view->footerButton(QStringLiteral("Gerar apresentação"))->isEnabled());
    // Leaving the points editor shows the stored points, one a line.
    step.topicField()->setFocus();
    settle();
    EXPECT_EQ(step.pointsEditor()->toPlainText(), QStringLiteral("a\nb"));
    picture(*view, "briefing-filled");
    pictureOfEnd(*view, "briefing-filled-end");

    // Going back keeps the brief.
    press(view->footerButton(QStringLiteral("Voltar")));
    press(view->footerButton(QStringLiteral("Continuar sem material")));
    EXPECT_EQ(step.topicField()->text(), QStringLiteral("Energia solar em escolas"));

    // A 241-character topic keeps generation off.
    QTest::keyClicks(step.topicField(), QString(220, QChar('x')));
    settle();
    EXPECT_FALSE(view->footerButton(QStringLiteral("Gerar apresentação"))->isEnabled());
}

TEST_F(CreationViewTest, WithoutAConfiguredConnectionTheGateOpensTheSheetAndSendsNothing) {
    auto view = makeView();
    AIWorkspace& workspace = view->workspace();
    workspace.brief.set(validBrief());
    workspace.step.set(1);
    settle();
    press(view->footerButton(QStringLiteral("Gerar apresentação")));
    ASSERT_NE(view->connectionSheet(), nullptr);
    EXPECT_TRUE(view->connectionSheet()->isVisible());
    EXPECT_FALSE(workspace.checkingBrief.peek());
    EXPECT_FALSE(workspace.work.peek().has_value());
    EXPECT_FALSE(QFile::exists(workFile()));
    view->connectionSheet()->close();
    settle();

    // "Retomar acompanhamento" is gated too.
    archive().write(workWith(AIJob::Status::composing));
    auto restored = makeView();
    EXPECT_EQ(restored->workspace().step.peek(), 2);
    press(restored->footerButton(QStringLiteral("Retomar acompanhamento")));
    EXPECT_NE(restored->connectionSheet(), nullptr);
    EXPECT_FALSE(restored->workspace().running.peek());
}

TEST_F(CreationViewTest, AConfiguredConnectionReadsAccessAndIsFrozenWhileRunning) {
    auto view = makeView(true);
    EXPECT_EQ(view->accessButton()->text(), QStringLiteral("Acesso"));
    EXPECT_TRUE(view->passConnectionGate());
    EXPECT_EQ(view->connectionSheet(), nullptr);
    view->workspace().running.set(true);
    settle();
    EXPECT_FALSE(view->accessButton()->isEnabled());
    view->workspace().running.set(false);
    settle();
    press(view->accessButton());
    EXPECT_NE(view->connectionSheet(), nullptr);
}

TEST_F(CreationViewTest, AQuestionTakesAnAnswerOfAtMost500CharactersAndAnEditDropsIt) {
    auto view = makeView();
    AIWorkspace& workspace = view->workspace();
    workspace.brief.set(validBrief());
    workspace.step.set(1);
    settle();
    const QString question(240, QChar('q'));
    workspace.pendingBriefQuestion.set(AIBriefQuestion{QStringLiteral("question"), question});
    settle();
    AIBriefingStep& step = *view->briefingStep();
    EXPECT_TRUE(step.clarification()->isVisible());
    EXPECT_EQ(step.questionLabel()->text(), question);
    QPushButton* answer = view->footerButton(QStringLiteral("Responder e gerar"));
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->isEnabled());
    EXPECT_TRUE(view->footerButton(QStringLiteral("Continuar sem responder"))->isEnabled());

    QTest::keyClicks(step.answerField(), QStringLiteral("   "));
    settle();
    EXPECT_FALSE(view->footerButton(QStringLiteral("Responder e gerar"))->isEnabled());
    step.answerField()->clear();
    QTest::keyClicks(step.answerField(), QStringLiteral("Escolas publicas"));
    settle();
    EXPECT_TRUE(view->footerButton(QStringLiteral("Responder e gerar"))->isEnabled());
    pictureOfEnd(*view, "briefing-question");

    // Pasting 600 characters keeps the first 500, in the model and in the field.
    const QString pasted = QString(450, QChar('a')) + QString(150, QChar('b'));
    step.answerField()->setText(pasted);
    Q_EMIT step.answerField()->textEdited(pasted);
    settle();
    EXPECT_EQ(workspace.clarificationAnswer.peek(), pasted.left(500));
    EXPECT_EQ(step.answerField()->text(), pasted.left(500));

    // Editing the topic drops the question and its answer.
    QTest::keyClicks(step.topicField(), QStringLiteral("!"));
    settle();
    EXPECT_FALSE(workspace.pendingBriefQuestion.peek().has_value());
    EXPECT_EQ(workspace.clarificationAnswer.peek(), QString());
    EXPECT_FALSE(step.clarification()->isVisible());
    EXPECT_NE(view->footerButton(QStringLiteral("Gerar apresentação")), nullptr);

    // An answered clarification goes with the next edit of another field; setting it does not.
    AIBrief answered = workspace.brief.peek();
    answered.clarification = AIBriefClarification{question, QStringLiteral("Escolas públicas")};
    workspace.brief.set(answered);
    settle();
    ASSERT_TRUE(workspace.brief.peek().clarification.has_value());
    QTest::keyClicks(step.audienceField(), QStringLiteral(" e professores"));
    settle();
    EXPECT_FALSE(workspace.brief.peek().clarification.has_value());
    EXPECT_EQ(workspace.brief.peek().audience, QStringLiteral("Diretores e professores"));
}

TEST_F(CreationViewTest, ContinuingWithoutAnAnswerClearsTheQuestionAndGeneratesDirectly) {
    auto view = makeView();
    AIWorkspace& workspace = view->workspace();
    workspace.brief.set(validBrief());
    workspace.step.set(1);
    settle();
    workspace.pendingBriefQuestion.set(
        AIBriefQuestion{QStringLiteral("question"), QStringLiteral("Qual escola?")});
    workspace.clarificationAnswer.set(QStringLiteral("talvez"));
    settle();
    press(view->footerButton(QStringLiteral("Continuar sem responder")));
    EXPECT_FALSE(workspace.pendingBriefQuestion.peek().has_value());
    EXPECT_EQ(workspace.clarificationAnswer.peek(), QString());
    // Not gated: the workspace itself reports the missing access, and no sheet opens.
    EXPECT_EQ(view->connectionSheet(), nullptr);
    EXPECT_TRUE(workspace.notice.peek().has_value());
    EXPECT_FALSE(QFile::exists(workFile()));
}

TEST_F(CreationViewTest, AFailedJobLeavesOnlyTheTwoWaysOut) {
    archive().write(workWith(AIJob::Status::failed));
    auto view = makeView();
    EXPECT_EQ(view->workspace().step.peek(), 2);
    EXPECT_EQ(view->stepIndicator()->step(), 2);
    EXPECT_FALSE(view->materialStep()->isVisible());
    const CreationFooter& footer = view->footer();
    ASSERT_EQ(footer.leading.size(), 2u);
    EXPECT_EQ(footer.leading[0].label, QStringLiteral("Preparar outra apresentação"));
    EXPECT_EQ(footer.leading[1].label, QStringLiteral("Salvar como rascunho"));
    EXPECT_TRUE(footer.trailing.empty());
    picture(*view, "generation-failed");

    press(view->footerButton(QStringLiteral("Preparar outra apresentação")));
    EXPECT_EQ(view->workspace().step.peek(), 0);
    EXPECT_FALSE(view->workspace().work.peek().has_value());
    EXPECT_EQ(view->workspace().brief.peek(), validBrief());
}

TEST_F(CreationViewTest, OpeningAResultThatCannotBeBuiltShowsTheNoticeAndOpensNothing) {
    // Completed, but the service sent no draft: nothing can be converted.
    archive().write(workWith(AIJob::Status::completed));
    auto view = makeView();
    QPushButton* open = view->footerButton(QStringLiteral("Abrir no editor"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isDefault());
    view->workspace().checkingFit.set(true);
    settle();
    EXPECT_FALSE(view->footerButton(QStringLiteral("Abrir no editor"))->isEnabled());
    view->workspace().checkingFit.set(false);
    settle();
    press(view->footerButton(QStringLiteral("Abrir no editor")));
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(view->workspace().notice.peek().has_value());
    EXPECT_TRUE(view->noticeLine()->isVisible());
    EXPECT_FALSE(view->noticeLabel()->text().isEmpty());
    // Shown where the user is looking: in view just above the button, not at the end of the
    // scrolled steps.
    settle();
    EXPECT_FALSE(view->noticeLine()->visibleRegion().isEmpty());
    EXPECT_FALSE(view->scrollArea()->isAncestorOf(view->noticeLine()));
    QPushButton* button = view->footerButton(QStringLiteral("Abrir no editor"));
    EXPECT_LE(view->noticeLine()->mapTo(view.get(), QPoint(0, view->noticeLine()->height())).y(),
              button->mapTo(view.get(), QPoint(0, 0)).y());
    picture(*view, "open-failure-notice");
}

TEST_F(CreationViewTest, DraftsAreListedResumedAndDeleted) {
    const QString older = archive().saveDraft(workWith(AIJob::Status::failed));
    spin(5);
    AIWork unsent = workWith(std::nullopt);
    unsent.request.brief.topic.clear();
    const QString newer = archive().saveDraft(unsent);
    auto view = makeView();
    ASSERT_TRUE(view->draftsButton()->isVisible());
    EXPECT_EQ(view->draftsButton()->text(), QStringLiteral("Rascunhos (2)"));

    press(view->draftsButton());
    ASSERT_NE(view->draftsPopover(), nullptr);
    AIDraftsList* list = view->draftsList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->rows()[0].id, newer);
    EXPECT_EQ(list->rows()[0].topic->text(), QStringLiteral("Sem tópico"));
    EXPECT_TRUE(list->rows()[0].detail->text().startsWith(QStringLiteral("Aguardando envio · ")));
    EXPECT_NE(list->rows()[0].divider, nullptr);
    EXPECT_EQ(list->rows()[1].divider, nullptr);
    EXPECT_TRUE(list->rows()[1].resume->isEnabled());
    EXPECT_TRUE(list->rows()[1].resume->toolTip().isEmpty());
    picture(*view->draftsPopover(), "drafts-popover");

    // A brief being written blocks resuming; deleting still works.
    view->workspace().brief.set(validBrief());
    settle();
    EXPECT_FALSE(list->rows()[1].resume->isEnabled());
    EXPECT_EQ(list->rows()[1].resume->toolTip(),
              QStringLiteral("Termine, salve ou descarte o trabalho atual antes de retomar um "
                             "rascunho."));
    EXPECT_TRUE(list->rows()[0].remove->isEnabled());
    press(list->rows()[0].remove);
    ASSERT_TRUE(testing::spinUntil([&] { return list->rows().size() == 1u; }, 5000));
    EXPECT_EQ(list->rows()[0].id, older);
    EXPECT_EQ(list->rows()[0].divider, nullptr);
    EXPECT_EQ(view->draftsButton()->text(), QStringLiteral("Rascunhos (1)"));
    EXPECT_FALSE(archive().draft(newer).has_value());

    view->workspace().brief.set(AIBrief());
    settle();
    press(list->rows()[0].resume);
    EXPECT_TRUE(testing::spinUntil([&] { return view->draftsPopover() == nullptr; }, 5000));
    EXPECT_EQ(view->workspace().step.peek(), 2);
    EXPECT_TRUE(view->workspace().drafts.peek().empty());
    EXPECT_FALSE(view->draftsButton()->isVisible());
    EXPECT_TRUE(QFile::exists(workFile()));
}

TEST_F(CreationViewTest, AFailedDeletionShowsItsErrorAndKeepsTheRow) {
    archive().saveDraft(workWith(AIJob::Status::failed));
    auto view = makeView();
    press(view->draftsButton());
    AIDraftsList* list = view->draftsList();
    ASSERT_NE(list, nullptr);
    // A folder where a draft file would be cannot be deleted as a file, even by its owner.
    const QString stuck = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    ASSERT_TRUE(QDir().mkpath(archive().draftsFolder() + QLatin1Char('/') + stuck +
                              QStringLiteral(".json")));
    list->deleteDraft(stuck);
    settle();
    ASSERT_TRUE(view->workspace().notice.peek().has_value());
    EXPECT_TRUE(view->noticeLine()->isVisible());
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(view->workspace().drafts.peek().size(), 1u);
}

}  // namespace
}  // namespace lumora::ui
