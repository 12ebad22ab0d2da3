#include "ui/creation/ai_generation_editorial_view.h"

#include "ai/assistant/ai_assistant.h"
#include "document/file/deck_document.h"
#include "document/session/document_session.h"
#include "platform/app_support.h"
#include "ui/ai/ai_connection_view.h"
#include "ui/assistant/ai_assistant_panel.h"
#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"
#include "ui/stage/slide_stage.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

// Keeps the stage at 16:9, centred in the space it is given.
class StageFrame : public QWidget {
  public:
    explicit StageFrame(QWidget* parent = nullptr) : QWidget(parent) {
        setMinimumSize(420, 260);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setStage(QWidget* stage) {
        stage_ = stage;
        stage_->setParent(this);
        place();
    }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }

  private:
    void place() {
        if (stage_ == nullptr) {
            return;
        }
        const double width = std::min<double>(this->width(), height() * 16.0 / 9.0);
        const double height = width * 9.0 / 16.0;
        stage_->setGeometry(int((this->width() - width) / 2), int((this->height() - height) / 2),
                            int(width), int(height));
    }

    QWidget* stage_ = nullptr;
};

}  // namespace

AIGenerationEditorialView::AIGenerationEditorialView(std::shared_ptr<DeckDocument> document,
                                                     Environment environment, QWidget* parent)
    : QDialog(parent),
      document_(std::move(document)),
      environment_(std::move(environment)),
      undo_(std::make_unique<QUndoStack>()) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Conferir os apontamentos"));
    setFixedSize(900, 680);

    const QString editorial = environment_.editorialFolder.isEmpty()
                                  ? AppSupport::path(QStringLiteral("Editorial"))
                                  : environment_.editorialFolder;
    // The sheet's own session: no presentation, no export, no screen effect.
    session_ = std::make_unique<DocumentSession>(
        *environment_.defaults, AIEditorialArchive(editorial), DocumentSession::Services{});
    assistant_ = std::make_unique<AIAssistant>(environment_.workArchive);
    // Bound before the stage is made over the session's engine, so the stage starts on the
    // document's first slide.
    session_->synchronize(document_, std::nullopt, false);

    // Undo and redo of the steps the session registers, within this sheet.
    auto* undo = new QAction(this);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { undo_->undo(); });
    auto* redo = new QAction(this);
    redo->setShortcut(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, [this] { undo_->redo(); });
    addAction(undo);
    addAction(redo);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(16, 16, 16, 16);
    auto* heading = ui::makeLine(QStringLiteral("Conferir os apontamentos"),
                                 ui::CreationText::headline, QFont::Normal, QColor(), this);
    header->addWidget(heading);
    header->addStretch(1);
    done_ = new QPushButton(QStringLiteral("Concluir"), this);
    done_->setDefault(true);
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(done_);
    column->addLayout(header);
    column->addWidget(ui::makeDivider(Qt::Horizontal, this));

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(makeStageColumn(), 1);
    row->addWidget(ui::makeDivider(Qt::Vertical, this));
    if (environment_.connection != nullptr) {
        panel_ = new ui::AIAssistantPanel(
            *session_, *assistant_, *environment_.connection, [this] { showConnection(); },
            /*checklistInitiallyExpanded=*/true, this);
        panel_->setFixedWidth(380);
        row->addWidget(panel_);
    }
    column->addLayout(row, 1);

    textListener_ = document_->registrar().addListener([this](int) {
        if (!shown_) {
            return;
        }
        session_->synchronize(document_, std::nullopt, false);
        save();
    });
    editorialListener_ = document_->editorial().registrar().addListener([this](int property) {
        if (shown_ && property == int(AIEditorialChecklist::Property::state)) {
            save();
        }
    });

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refresh(); });
}

AIGenerationEditorialView::~AIGenerationEditorialView() {
    document_->registrar().removeListener(textListener_);
    document_->editorial().registrar().removeListener(editorialListener_);
    // The stage and the panel hold the session and the assistant: they go first.
    watcher_.reset();
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    stage_ = nullptr;
}

QString AIGenerationEditorialView::positionText(int index, int count) {
    return QStringLiteral("Slide ") + QString::number(index + 1) + QStringLiteral(" de ") +
           QString::number(count);
}

QWidget* AIGenerationEditorialView::makeStageColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* frame = new StageFrame(column);
    stage_ = new SlideStage(session_->renderer(), nullptr, std::nullopt, StageEnding{}, frame);
    frame->setStage(stage_);
    layout->addWidget(frame, 1);

    auto* navigation = new QHBoxLayout();
    navigation->setContentsMargins(16, 16, 16, 16);
    previous_ = new QPushButton(QStringLiteral("Anterior"), column);
    previous_->setAutoDefault(false);
    next_ = new QPushButton(QStringLiteral("Próximo"), column);
    next_->setAutoDefault(false);
    position_ = ui::makeLine(QString(), ui::CreationText::body, QFont::Normal, QColor(), column);
    position_->setAlignment(Qt::AlignCenter);
    navigation->addStretch(1);
    navigation->addWidget(previous_);
    navigation->addWidget(position_);
    navigation->addWidget(next_);
    navigation->addStretch(1);
    layout->addLayout(navigation);
    // Both always enabled: at the ends they keep the slide already shown.
    connect(previous_, &QPushButton::clicked, this,
            [this] { session_->select(std::max(session_->index() - 1, 0)); });
    connect(next_, &QPushButton::clicked, this, [this] {
        const int count = int(session_->deck().slides.get().size());
        session_->select(std::min(session_->index() + 1, std::max(count - 1, 0)));
    });

    auto* note = ui::makeText(
        QStringLiteral("As mudanças só entram quando você aplica a proposta. Os apontamentos "
                       "pendentes seguem para o editor."),
        ui::CreationText::callout, QFont::Normal, ui::secondaryText(column), column);
    note->setContentsMargins(16, 0, 16, 16);
    layout->addWidget(note);
    return column;
}

void AIGenerationEditorialView::refresh() {
    const int count = int(session_->deck().slides.get().size());
    position_->setText(positionText(session_->index(), count));
    done_->setEnabled(!assistantRunning());
}

bool AIGenerationEditorialView::assistantRunning() const {
    return assistant_->running();
}

void AIGenerationEditorialView::showConnection() {
    if (connectionSheet_ || environment_.connection == nullptr) {
        return;
    }
    connectionSheet_ = new AIConnectionView(*environment_.connection, this);
    connectionSheet_->setAttribute(Qt::WA_DeleteOnClose);
    connectionSheet_->open();
}

void AIGenerationEditorialView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    session_->setUndoManager(undo_.get());
    session_->synchronize(document_, std::nullopt, false);
    // Even an unchanged review leaves the work holding the composed text and checklist.
    save();
    watcher_->refreshNow();
}

void AIGenerationEditorialView::save() {
    if (saving_ || !shown_) {
        return;
    }
    saving_ = true;
    session_->flush(false);
    if (environment_.persist) {
        environment_.persist(document_->text(), document_->editorial().state());
    }
    saving_ = false;
}

void AIGenerationEditorialView::reject() {
    if (assistantRunning()) {
        return;
    }
    QDialog::reject();
}

void AIGenerationEditorialView::done(int result) {
    save();
    QDialog::done(result);
}

void AIGenerationEditorialView::closeEvent(QCloseEvent* event) {
    if (assistantRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace lumora
