#include "ui/creation/ai_creation_view.h"

#include "ai/ai_connection.h"
#include "ai/creation/ai_workspace.h"
#include "platform/file_dialog_folder.h"
#include "platform/qstring_text.h"
#include "ui/ai/ai_connection_view.h"
#include "ui/controls/control_style.h"
#include "ui/creation/ai_generation_step.h"
#include "ui/creation/briefing_step.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/drafts_list.h"
#include "ui/creation/editorial_document.h"
#include "ui/creation/material_step.h"
#include "ui/creation/step_indicator.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/document_chooser.h"
#include "ui/window/symbol_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

constexpr qsizetype kMaximumAnswer = 500;

}  // namespace

AICreationView::AICreationView(Environment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)) {
    setWindowTitle(QStringLiteral("Criar com assistência"));
    setObjectName(QStringLiteral("ai-creation"));
    setMinimumSize(780, 630);
    resize(840, 720);

    workspace_ = std::make_unique<AIWorkspace>(
        environment_.workFile.isEmpty() ? AIWorkArchive() : AIWorkArchive(environment_.workFile));
    connection_ = std::make_unique<AIConnection>(*environment_.defaults, environment_.secrets,
                                                 environment_.initialAccessCode);
    context_ = std::make_unique<AICreationContext>(
        AICreationContext{*workspace_, *connection_, *environment_.defaults, environment_.secrets,
                          environment_.chooser, environment_.editorialFolder,
                          environment_.openDocument, [this] { return passConnectionGate(); }});
    shownBrief_ = std::make_unique<AIBrief>(workspace_->brief.peek());

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeHeader());
    stack->addWidget(makeDivider(Qt::Horizontal, this));
    stack->addWidget(makeMiddle(), 1);
    stack->addWidget(makeNoticeLine());
    stack->addWidget(makeDivider(Qt::Horizontal, this));
    auto* footer = new QWidget(this);
    footerLayout_ = new QHBoxLayout(footer);
    footerLayout_->setContentsMargins(24, 18, 24, 18);
    stack->addWidget(footer);

    // The frame's reactions: a changed brief drops a pending question (and an answered
    // clarification once another field changes); an answer never passes 500 characters.
    listener_ = workspace_->registrar().addListener([this](int property) {
        if (property == static_cast<int>(AIWorkspace::Property::brief) && !briefReactionQueued_) {
            briefReactionQueued_ = true;
            QMetaObject::invokeMethod(
                this, [this] { reactToBrief(); }, Qt::QueuedConnection);
        } else if (property == static_cast<int>(AIWorkspace::Property::clarificationAnswer)) {
            capAnswer();
        }
    });

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AICreationView::~AICreationView() {
    watcher_.reset();
    workspace_->registrar().removeListener(listener_);
    if (draftsPopover_) {
        delete draftsPopover_.data();
    }
    // The steps read the workspace: they go before it.
    delete layout();
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* AICreationView::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(12);
    row->addWidget(SymbolIcons::label(QStringLiteral("sparkles"), creationAccent(), 22, header));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(makeText(QStringLiteral("Uma primeira versão, do seu jeito"),
                               CreationText::title3, QFont::DemiBold, QColor(), header));
    titles->addWidget(makeText(QStringLiteral("Traga o material. Depois, continue no editor do "
                                              "Lumora."),
                               CreationText::callout, QFont::Normal, secondaryText(this), header));
    row->addLayout(titles, 1);
    draftsButton_ =
        new QPushButton(SymbolIcons::icon(QStringLiteral("tray.full")), QString(), header);
    connect(draftsButton_, &QPushButton::clicked, this, [this] { showDrafts(); });
    row->addWidget(draftsButton_);
    accessButton_ =
        new QPushButton(SymbolIcons::icon(QStringLiteral("person.crop.circle")), QString(), header);
    connect(accessButton_, &QPushButton::clicked, this, [this] { showConnection(); });
    row->addWidget(accessButton_);
    return header;
}

QWidget* AICreationView::makeNoticeLine() {
    // Under the steps, just above the footer's buttons: a failure of a button shows where the
    // user is looking, however far the steps are scrolled.
    noticeLine_ = new QWidget(this);
    auto* noticeRow = new QHBoxLayout(noticeLine_);
    noticeRow->setContentsMargins(28, 12, 28, 12);
    noticeRow->setSpacing(6);
    noticeRow->addWidget(SymbolIcons::label(QStringLiteral("exclamationmark.triangle"),
                                            systemOrange(), 14, noticeLine_),
                         0, Qt::AlignTop);
    notice_ =
        makeText(QString(), CreationText::callout, QFont::Normal, systemOrange(), noticeLine_);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noticeRow->addWidget(notice_, 1);
    return noticeLine_;
}

QWidget* AICreationView::makeMiddle() {
    auto* middle = new QWidget(this);
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    indicator_ = new StepIndicator(middle);
    row->addWidget(indicator_);
    row->addWidget(makeDivider(Qt::Vertical, middle));

    scroll_ = new QScrollArea(middle);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(22);
    material_ = new AIMaterialStep(
        *workspace_, [this] { chooseFiles(); }, content);
    briefing_ = new AIBriefingStep(*workspace_, content);
    generation_ = new AIGenerationStep(*context_, content);
    column->addWidget(material_);
    column->addWidget(briefing_);
    column->addWidget(generation_);
    column->addStretch(1);
    scroll_->setWidget(content);
    row->addWidget(scroll_, 1);
    return middle;
}

void AICreationView::refresh() {
    AIWorkspace& workspace = *workspace_;
    const int step = workspace.step.get();
    indicator_->setStep(step);
    material_->setVisible(step == 0);
    briefing_->setVisible(step == 1);
    generation_->setVisible(step != 0 && step != 1);

    const auto& drafts = workspace.drafts.get();
    draftsButton_->setVisible(!drafts.empty());
    draftsButton_->setText(QStringLiteral("Rascunhos (") + QString::number(drafts.size()) +
                           QLatin1Char(')'));
    if (drafts.empty() && draftsPopover_) {
        draftsPopover_->close();
    }
    // Read so a change of either redraws the button; isConfigured() itself does not record.
    (void)connection_->address.get();
    (void)connection_->accessCode.get();
    accessButton_->setText(connection_->isConfigured() ? QStringLiteral("Acesso")
                                                       : QStringLiteral("Conectar ao piloto"));
    accessButton_->setEnabled(!workspace.running.get());

    const auto& notice = workspace.notice.get();
    noticeLine_->setVisible(notice.has_value());
    notice_->setText(notice.value_or(QString()));

    refreshFooter();
}

void AICreationView::refreshFooter() {
    AIWorkspace& workspace = *workspace_;
    CreationFooterState state;
    state.step = workspace.step.get();
    state.locked = workspace.locked();
    state.running = workspace.running.get();
    state.importing = workspace.importing.get();
    state.cancelling = workspace.cancelling.get();
    state.checkingFit = workspace.checkingFit.get();
    state.canGenerate = workspace.canGenerate();
    state.sourcesEmpty = workspace.sources.get().empty();
    state.pastedTextPending = !trimmedWhitespaceAndNewlines(workspace.pastedText.get()).isEmpty();
    state.questionPending = workspace.pendingBriefQuestion.get().has_value();
    state.answerBlank = trimmedWhitespaceAndNewlines(workspace.clarificationAnswer.get()).isEmpty();
    state.isAwaitingOutline = workspace.isAwaitingOutline();
    const auto& work = workspace.work.get();
    state.hasWork = work.has_value();
    if (work && work->job) {
        state.jobStatus = work->job->status;
    }
    const CreationFooter footer = creationFooter(state);
    if (footerBuilt_ && footer == footer_) {
        return;
    }
    footerBuilt_ = true;
    footer_ = footer;
    clearLayout(footerLayout_);
    footerButtons_.clear();
    const auto add = [this](const CreationFooterButton& model) {
        auto* button = new QPushButton(model.label, footerLayout_->parentWidget());
        button->setEnabled(model.enabled);
        button->setDefault(model.isDefault);
        button->setAutoDefault(false);
        if (model.destructive) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, QColor(255, 105, 97));
            button->setPalette(palette);
        }
        const CreationFooterAction action = model.action;
        connect(button, &QPushButton::clicked, this, [this, action] { perform(action); });
        footerLayout_->addWidget(button);
        footerButtons_.emplace_back(model, button);
    };
    for (const CreationFooterButton& button : footer.leading) {
        add(button);
    }
    footerLayout_->addStretch(1);
    for (const CreationFooterButton& button : footer.trailing) {
        add(button);
    }
}

QPushButton* AICreationView::footerButton(const QString& label) const {
    for (const auto& [model, button] : footerButtons_) {
        if (model.label == label) {
            return button;
        }
    }
    return nullptr;
}

void AICreationView::perform(CreationFooterAction action) {
    AIWorkspace& workspace = *workspace_;
    switch (action) {
        case CreationFooterAction::back:
            workspace.step.set(0);
            break;
        case CreationFooterAction::startAnother:
            workspace.startAnother();
            break;
        case CreationFooterAction::saveAsDraft:
            workspace.saveAsDraft();
            break;
        case CreationFooterAction::continueToBriefing:
            workspace.step.set(1);
            break;
        case CreationFooterAction::continueWithoutAnswer:
            workspace.pendingBriefQuestion.set(std::nullopt);
            workspace.clarificationAnswer.set(QString());
            workspace.generate(*connection_);
            break;
        case CreationFooterAction::generate:
            if (passConnectionGate()) {
                workspace.checkBriefAndGenerate(*connection_);
            }
            break;
        case CreationFooterAction::openInEditor:
            openResult();
            break;
        case CreationFooterAction::cancel:
            workspace.cancel(*connection_);
            break;
        case CreationFooterAction::confirmOutline:
            if (passConnectionGate()) {
                workspace.confirmOutline(*connection_);
            }
            break;
        case CreationFooterAction::resume:
            if (passConnectionGate()) {
                workspace.resume(*connection_);
            }
            break;
    }
}

bool AICreationView::passConnectionGate() {
    if (connection_->isConfigured()) {
        return true;
    }
    showConnection();
    return false;
}

void AICreationView::showConnection() {
    if (connectionSheet_) {
        connectionSheet_->raise();
        return;
    }
    auto* sheet = new AIConnectionView(*connection_, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connectionSheet_ = sheet;
    sheet->open();
}

void AICreationView::chooseFiles() {
    if (environment_.chooser == nullptr) {
        return;
    }
    // Material for a deck that does not exist yet: the documents folder.
    if (const auto files = environment_.chooser->chooseMaterialFiles(this, fileDialogFolder({}));
        files && !files->isEmpty()) {
        workspace_->importFiles(*files);
    }
}

void AICreationView::showDrafts() {
    if (draftsPopover_) {
        draftsPopover_->raise();
        return;
    }
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popover);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new AIDraftsList(
        *workspace_, [popover] { popover->close(); }, popover);
    layout->addWidget(list);
    draftsPopover_ = popover;
    popover->adjustSize();
    const QPoint below = draftsButton_->mapToGlobal(QPoint(0, draftsButton_->height() + 4));
    popover->move(below.x() + draftsButton_->width() - popover->width(), below.y());
    popover->show();
}

AIDraftsList* AICreationView::draftsList() const {
    return draftsPopover_ ? draftsPopover_->findChild<AIDraftsList*>() : nullptr;
}

void AICreationView::openResult() {
    std::shared_ptr<DeckDocument> document = editorialDocumentOrNotice(*workspace_);
    if (document && environment_.openDocument) {
        environment_.openDocument(std::move(document));
    }
}

void AICreationView::reactToBrief() {
    briefReactionQueued_ = false;
    AIWorkspace& workspace = *workspace_;
    const AIBrief before = *shownBrief_;
    const AIBrief now = workspace.brief.peek();
    *shownBrief_ = now;
    if (before == now || workspace.step.peek() != 1) {
        return;
    }
    if (workspace.pendingBriefQuestion.peek()) {
        workspace.pendingBriefQuestion.set(std::nullopt);
        workspace.clarificationAnswer.set(QString());
    }
    // An answered clarification belongs to the brief it answered: another edit drops it,
    // while setting or changing the clarification itself keeps it.
    if (before.clarification && now.clarification && before.clarification == now.clarification) {
        AIBrief without = now;
        without.clarification.reset();
        workspace.brief.set(std::move(without));
    }
}

void AICreationView::capAnswer() {
    const QString& answer = workspace_->clarificationAnswer.peek();
    if (characterCount(answer) > kMaximumAnswer) {
        workspace_->clarificationAnswer.set(characterPrefix(answer, kMaximumAnswer));
    }
}

void AICreationView::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focused = focusWidget();
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (focused == nullptr || !focused->property("handlesReturn").toBool())) {
        for (const auto& [model, button] : footerButtons_) {
            if (model.isDefault && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace lumora::ui
