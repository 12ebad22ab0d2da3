#include "ui/creation/ai_generation_step.h"

#include "ai/creation/ai_workspace.h"
#include "document/file/deck_document.h"
#include "ui/controls/control_style.h"
#include "ui/creation/ai_generation_editorial_view.h"
#include "ui/creation/creation_context.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/editorial_document.h"
#include "ui/creation/fit_report.h"
#include "ui/creation/generation_sections.h"
#include "ui/creation/generation_texts.h"
#include "ui/creation/outline_editor.h"
#include "ui/creation/research_report.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace lumora {

namespace {

QProgressBar* makeProgress(std::optional<double> value, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("progress"));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    if (value) {
        bar->setRange(0, 1000);
        bar->setValue(int(*value * 1000 + 0.5));
    } else {
        // Indeterminate while nothing is known yet.
        bar->setRange(0, 0);
    }
    return bar;
}

}  // namespace

AIGenerationStep::AIGenerationStep(AIWorkspace& workspace, Environment environment, QWidget* parent)
    : QWidget(parent), workspace_(workspace), environment_(std::move(environment)) {
    setObjectName(QStringLiteral("generationStep"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    before_ = new QVBoxLayout();
    before_->setSpacing(12);
    outlineSlot_ = new QVBoxLayout();
    outlineSlot_->setSpacing(0);
    after_ = new QVBoxLayout();
    after_->setSpacing(18);
    column->addLayout(before_);
    column->addLayout(outlineSlot_);
    column->addLayout(after_);

    outlineEditor_ = new AIOutlineEditor(workspace_, this);
    outlineSlot_->addWidget(outlineEditor_);

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIGenerationStep::AIGenerationStep(const AICreationContext& context, QWidget* parent)
    : AIGenerationStep(
          context.workspace,
          Environment{&context.connection, &context.defaults, context.editorialFolder, {}},
          parent) {}

AIGenerationStep::~AIGenerationStep() = default;

void AIGenerationStep::refresh() {
    Shown shown;
    const std::optional<AIWork>& work = workspace_.work.get();
    shown.hasWork = work.has_value();
    if (work) {
        shown.job = work->job;
        shown.editorialState = work->editorialState;
    }
    shown.running = workspace_.running.get();
    shown.checkingFit = workspace_.checkingFit.get();
    shown.awaitingOutline = workspace_.isAwaitingOutline();
    shown.editing = shown.awaitingOutline && workspace_.outlineReview.get().has_value();
    shown.researchChecks = workspace_.researchChecks.get();
    shown.anyUnverified = !workspace_.unverifiedResearch().empty();
    shown.fitFindings = workspace_.fitFindings.get();
    if (shown_ != shown) {
        build(shown);
        shown_ = std::move(shown);
    }
}

void AIGenerationStep::build(const Shown& shown) {
    ui::clearLayout(before_);
    ui::clearLayout(after_);
    if (readOnlyOutline_ != nullptr) {
        readOnlyOutline_->hide();
        readOnlyOutline_->deleteLater();
        readOnlyOutline_ = nullptr;
    }
    const QColor dim = ui::secondaryText(this);
    auto* title = ui::makeText(GenerationTexts::title(shown.job, shown.running),
                               ui::CreationText::title2, QFont::DemiBold, QColor(), this);
    title->setObjectName(QStringLiteral("statusTitle"));
    before_->addWidget(title);

    if (!shown.job) {
        outlineEditor_->hide();
        if (shown.running) {
            before_->addWidget(makeProgress(std::nullopt, this));
        }
        before_->addWidget(ui::makeText(
            QStringLiteral("O material foi guardado neste computador. Se a conexão for "
                           "interrompida, retome este mesmo trabalho."),
            ui::CreationText::body, QFont::Normal, dim, this));
        return;
    }

    const AIJob& job = *shown.job;
    if (const auto progress = GenerationTexts::progress(job.status)) {
        before_->addWidget(makeProgress(progress, this));
        before_->addWidget(ui::makeText(
            QStringLiteral("Você pode fechar esta janela. O trabalho recebido pelo serviço "
                           "continua e pode ser recuperado ao voltar."),
            ui::CreationText::body, QFont::Normal, dim, this));
    }
    if (job.error) {
        auto* error = ui::makeText(*job.error, ui::CreationText::body, QFont::Normal,
                                   ui::systemOrange(), this);
        error->setObjectName(QStringLiteral("jobError"));
        before_->addWidget(error);
    }
    if (job.status == AIJob::Status::failed || job.status == AIJob::Status::cancelled) {
        auto* note = ui::makeText(
            QStringLiteral("Seu material e o briefing continuam preenchidos nesta janela. "
                           "\"Preparar outra apresentação\" descarta só esta tentativa — você "
                           "não perde o que digitou."),
            ui::CreationText::caption, QFont::Normal, dim, this);
        note->setObjectName(QStringLiteral("restartNote"));
        before_->addWidget(note);
    }

    outlineEditor_->setVisible(shown.editing);
    if (!shown.awaitingOutline && job.outline) {
        readOnlyOutline_ = creation::makeReadOnlyOutline(*job.outline, this);
        outlineSlot_->addWidget(readOnlyOutline_);
    }

    const bool completed = job.status == AIJob::Status::completed;
    if (job.review) {
        creation::ReviewSectionState state;
        state.completed = completed;
        state.editorialState = shown.editorialState;
        state.canReview = !shown.checkingFit && !shown.running;
        after_->addWidget(creation::makeReviewSection(
            *job.review, state, [this] { review(); }, this));
    }
    if (completed) {
        if (QWidget* research =
                creation::makeResearchReport(shown.researchChecks, shown.anyUnverified, this)) {
            after_->addWidget(research);
        }
        after_->addWidget(creation::makeFitReport(
            shown.fitFindings, shown.checkingFit, [this] { workspace_.relieveCrowdedSlides(); },
            this));
        auto* hint = creation::makeSymbolLabel(
            QStringLiteral("pencil.and.outline"),
            QStringLiteral("Abra no editor para ajustar os slides, o ritmo e a sua voz. As fontes "
                           "acompanham as notas."),
            ui::CreationText::body, dim, dim, this);
        hint->setObjectName(QStringLiteral("editorHint"));
        after_->addWidget(hint);
    }
}

void AIGenerationStep::review() {
    std::shared_ptr<DeckDocument> document = editorialDocumentOrNotice(workspace_);
    if (!document) {
        return;
    }
    if (environment_.presentReview) {
        environment_.presentReview(std::move(document));
    } else {
        presentSheet(std::move(document));
    }
}

void AIGenerationStep::presentSheet(std::shared_ptr<DeckDocument> document) {
    if (environment_.connection == nullptr || environment_.defaults == nullptr) {
        return;
    }
    AIGenerationEditorialView::Environment sheet;
    sheet.defaults = environment_.defaults;
    sheet.connection = environment_.connection;
    sheet.editorialFolder = environment_.editorialFolder;
    sheet.workArchive = workspace_.archive;
    AIWorkspace* workspace = &workspace_;
    sheet.persist = [workspace](const QString& markdown, const AIEditorialState& state) {
        workspace->persistEditorial(markdown, state);
    };
    auto* view = new AIGenerationEditorialView(std::move(document), std::move(sheet), window());
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->open();
}

}  // namespace lumora
