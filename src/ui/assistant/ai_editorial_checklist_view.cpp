#include "ui/assistant/ai_editorial_checklist_view.h"

#include "ai/ai_connection.h"
#include "ai/assistant/ai_assistant.h"
#include "deck/deck.h"
#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "ui/assistant/assistant_style.h"
#include "ui/assistant/conversation_style.h"
#include "ui/assistant/rounded_box.h"
#include "ui/controls/control_style.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

const char* const kItemProperty = "editorialItem";

// A selectable wrapping label (remark messages are shown verbatim and may be copied).
QLabel* wrappingLabel(const QString& text, const QFont& font, const QColor& color) {
    QLabel* label = makeWrappingLabel(text, font, color, nullptr);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its height follows its width, so a row takes exactly the lines its message needs.
    QSizePolicy policy = label->sizePolicy();
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

}  // namespace

AIEditorialChecklistView::AIEditorialChecklistView(DocumentSession& session, AIAssistant& assistant,
                                                   AIConnection& connection,
                                                   std::function<void()> onConnect,
                                                   bool initiallyExpanded, QWidget* parent)
    : QWidget(parent),
      session_(session),
      assistant_(assistant),
      connection_(connection),
      onConnect_(std::move(onConnect)),
      accent_(QColor(0x2D, 0xD4, 0xA8)),
      expanded_(initiallyExpanded) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header: the disclosure arrow, the title and the count of remarks to check.
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    disclosure_ = new QToolButton;
    disclosure_->setAutoRaise(true);
    disclosure_->setCheckable(true);
    disclosure_->setChecked(expanded_);
    disclosure_->setArrowType(expanded_ ? Qt::DownArrow : Qt::RightArrow);
    disclosure_->setFixedSize(16, 16);
    disclosure_->setAccessibleName(QStringLiteral("Checklist editorial"));
    connect(disclosure_, &QToolButton::clicked, this, [this](bool on) { setExpanded(on); });
    headerRow->addWidget(disclosure_);
    const QFont headerFont = calloutFont(QFont::Medium);
    headerRow->addWidget(SymbolIcons::label(QStringLiteral("checklist"), primaryText(this), 14));
    auto* title = new QLabel(QStringLiteral("Checklist editorial"));
    title->setFont(headerFont);
    headerRow->addWidget(title);
    attention_ = new QLabel;
    // Digits of one width, so the count does not shift as it changes.
    attention_->setFont(monospacedFont(10));
    setTextColor(attention_, secondaryText(this));
    headerRow->addWidget(attention_);
    headerRow->addStretch(1);
    column->addWidget(header);

    body_ = new QWidget;
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 8, 0, 0);
    bodyLayout_->setSpacing(0);
    column->addWidget(body_);
    body_->setVisible(expanded_);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIEditorialChecklistView::~AIEditorialChecklistView() = default;

void AIEditorialChecklistView::setAccent(const QColor& accent) {
    if (accent_ != accent) {
        accent_ = accent;
        rebuildBody();
    }
}

void AIEditorialChecklistView::setExpanded(bool expanded) {
    expanded_ = expanded;
    disclosure_->setChecked(expanded);
    disclosure_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(expanded);
    updateGeometry();
}

void AIEditorialChecklistView::setTicked(const QUuid& id, bool ticked) {
    if (ticked) {
        selected_.insert(id);
    } else {
        selected_.remove(id);
    }
    if (propose_ != nullptr) {
        propose_->setEnabled(!selectedPending().isEmpty() && !assistant_.running());
    }
}

QString AIEditorialChecklistView::attentionText() const {
    return attention_->text();
}

QWidget* AIEditorialChecklistView::row(const QUuid& id) const {
    if (content_ == nullptr) {
        return nullptr;
    }
    for (QWidget* candidate : content_->findChildren<QWidget*>()) {
        if (candidate->property(kItemProperty).toUuid() == id) {
            return candidate;
        }
    }
    return nullptr;
}

QPushButton* AIEditorialChecklistView::rowButton(const QUuid& id, const QString& text) const {
    QWidget* itemRow = row(id);
    if (itemRow == nullptr) {
        return nullptr;
    }
    for (QPushButton* button : itemRow->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

QSet<QUuid> AIEditorialChecklistView::selectedPending() const {
    QSet<QUuid> ids;
    for (const AIEditorialItem& item : session_.editorial().state().items) {
        if (item.status == AIEditorialItem::Status::pending && selected_.contains(item.id)) {
            ids.insert(item.id);
        }
    }
    return ids;
}

void AIEditorialChecklistView::refresh() {
    // Read here so the watcher follows them: the remarks, the deck and the running flag.
    const AIEditorialState& state = session_.editorial().state();
    const Deck& deck = session_.deck();
    const bool running = assistant_.running();
    std::vector<Row> rows;
    qsizetype attention = 0;
    for (const AIEditorialItem& item : state.items) {
        const bool review = AIEditorialChecklist::needsReview(item, deck);
        attention += review ? 1 : 0;
        rows.push_back({item, review, slideLabel(item)});
    }
    attention_->setText(
        attention > 0 ? QString::number(attention) + QStringLiteral(" para conferir") : QString());
    attention_->setVisible(attention > 0);
    // Edits of the deck that change nothing shown keep the rows as they are.
    if (!built_ || rows != rows_ || running != running_) {
        rows_ = std::move(rows);
        running_ = running;
        rebuildBody();
    }
}

QString AIEditorialChecklistView::slideLabel(const AIEditorialItem& item) const {
    const Deck& deck = session_.deck();
    const auto position = DeckRevision::locate(item.address, deck);
    const SlideList& slides = deck.slides.get();
    if (!position || position->slide < 0 || position->slide >= qsizetype(slides.size())) {
        return {};
    }
    return QStringLiteral("Slide ") + QString::number(position->slide + 1) +
           QStringLiteral(" \u2014 ") + slides[std::size_t(position->slide)]->displayTitle();
}

void AIEditorialChecklistView::rebuildBody() {
    if (content_ != nullptr) {
        bodyLayout_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
        propose_ = nullptr;
        selectPending_ = nullptr;
    }
    content_ = new QWidget;
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    built_ = true;
    const bool running = running_;
    std::vector<const Row*> pending;
    std::vector<const Row*> closed;
    for (const Row& row : rows_) {
        (row.item.status == AIEditorialItem::Status::pending ? pending : closed).push_back(&row);
    }

    if (pending.empty()) {
        stack->addWidget(wrappingLabel(QStringLiteral("Nenhum apontamento pendente."),
                                       captionFont(TextStyle::caption), secondaryText(this)));
    } else {
        for (const Row* row : pending) {
            stack->addWidget(makePendingRow(*row));
        }
        auto* actions = new QWidget;
        auto* actionRow = new QHBoxLayout(actions);
        actionRow->setContentsMargins(0, 0, 0, 0);
        actionRow->setSpacing(10);
        propose_ = new QPushButton(QStringLiteral("Propor ajustes"));
        propose_->setDefault(true);
        propose_->setAutoDefault(false);
        propose_->setCursor(Qt::PointingHandCursor);
        propose_->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: black; border: none; "
                           "border-radius: 6px; padding: 4px 12px; font-weight: 600; }"
                           "QPushButton:disabled { background: rgba(255,255,255,30); "
                           "color: rgba(255,255,255,90); }")
                .arg(accent_.name()));
        propose_->setEnabled(!selectedPending().isEmpty() && !running);
        connect(propose_, &QPushButton::clicked, this, [this] { propose(); });
        actionRow->addWidget(propose_);
        selectPending_ =
            makeBorderlessButton(QStringLiteral("Selecionar pendentes"), bodyFont(), accent_);
        selectPending_->setEnabled(!running);
        connect(selectPending_, &QPushButton::clicked, this, [this] {
            QSet<QUuid> ids;
            for (const AIEditorialItem& item : session_.editorial().state().items) {
                if (item.status == AIEditorialItem::Status::pending) {
                    ids.insert(item.id);
                }
            }
            selected_ = ids;
            rebuildBody();
        });
        actionRow->addWidget(selectPending_);
        actionRow->addStretch(1);
        stack->addWidget(actions);
        stack->addWidget(wrappingLabel(
            QStringLiteral("Você também pode corrigir no documento e marcar o apontamento como "
                           "resolvido."),
            captionFont(TextStyle::caption), secondaryText(this)));
    }

    if (!closed.empty()) {
        auto* group = new QWidget;
        auto* groupColumn = new QVBoxLayout(group);
        groupColumn->setContentsMargins(0, 0, 0, 0);
        groupColumn->setSpacing(6);
        auto* fold = new QToolButton;
        fold->setAutoRaise(true);
        fold->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        fold->setArrowType(closedExpanded_ ? Qt::DownArrow : Qt::RightArrow);
        fold->setFont(captionFont(TextStyle::caption));
        fold->setText(QStringLiteral("Concluídos e descartados (") +
                      QString::number(closed.size()) + QStringLiteral(")"));
        fold->setCheckable(true);
        fold->setChecked(closedExpanded_);
        groupColumn->addWidget(fold);
        auto* closedRows = new QWidget;
        auto* closedColumn = new QVBoxLayout(closedRows);
        closedColumn->setContentsMargins(8, 0, 0, 0);
        closedColumn->setSpacing(8);
        for (const Row* row : closed) {
            closedColumn->addWidget(makeClosedRow(*row));
        }
        closedRows->setVisible(closedExpanded_);
        groupColumn->addWidget(closedRows);
        connect(fold, &QToolButton::clicked, this, [this, fold, closedRows](bool on) {
            closedExpanded_ = on;
            fold->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
            closedRows->setVisible(on);
        });
        stack->addWidget(group);
    }
    // Room the rows do not need stays below them.
    stack->addStretch(1);
    bodyLayout_->addWidget(content_);
}

QWidget* AIEditorialChecklistView::makePendingRow(const Row& row) {
    const AIEditorialItem& item = row.item;
    // The fourth foreground level at 22 % in a rounded rectangle.
    auto* card = new RoundedBox;
    card->setFill(withOpacity(quaternaryText(this), 0.22));
    card->setRadius(7);
    card->setProperty(kItemProperty, item.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    // The tick box beside the slide label and the message.
    auto* tickRow = new QHBoxLayout;
    tickRow->setSpacing(6);
    auto* tick = new QCheckBox;
    tick->setChecked(selected_.contains(item.id));
    tick->setAccessibleName(item.message);
    const QUuid id = item.id;
    connect(tick, &QCheckBox::toggled, this, [this, id](bool on) { setTicked(id, on); });
    tickRow->addWidget(tick, 0, Qt::AlignTop);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(3);
    if (!row.slideLabel.isEmpty()) {
        labels->addWidget(wrappingLabel(
            row.slideLabel, captionFont(TextStyle::caption, QFont::DemiBold), secondaryText(this)));
    }
    labels->addWidget(wrappingLabel(item.message, calloutFont(), primaryText(this)));
    tickRow->addLayout(labels, 1);
    column->addLayout(tickRow);

    // The actions.
    auto* actions = new QVBoxLayout;
    actions->setSpacing(5);
    actions->setContentsMargins(22, 0, 0, 0);
    const QFont font = captionFont(TextStyle::caption);
    if (row.needsReview) {
        actions->addWidget(new SymbolLabel(QStringLiteral("location.slash"),
                                           QStringLiteral("Localização desatualizada"),
                                           systemOrange(), font));
        addAction(actions, QStringLiteral("Vincular ao slide atual"), [this, id] { reanchor(id); });
    } else {
        const AIEditorialItem copy = item;
        addAction(actions, QStringLiteral("Ir para o slide"), [this, copy] { goTo(copy); });
        addAction(actions, QStringLiteral("Marcar resolvido"),
                  [this, id] { setStatus(id, AIEditorialItem::Status::resolved); });
    }
    addAction(actions, QStringLiteral("Descartar"),
              [this, id] { setStatus(id, AIEditorialItem::Status::dismissed); });
    column->addLayout(actions);
    return card;
}

QWidget* AIEditorialChecklistView::makeClosedRow(const Row& row) {
    const AIEditorialItem& item = row.item;
    auto* rowWidget = new QWidget;
    rowWidget->setProperty(kItemProperty, item.id);
    auto* line = new QHBoxLayout(rowWidget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(7);
    const bool resolved = item.status == AIEditorialItem::Status::resolved;
    line->addWidget(
        resolved ? SymbolIcons::label(QStringLiteral("checkmark.circle"), systemGreen(), 14)
                 : SymbolIcons::label(QStringLiteral("xmark.circle"), secondaryText(this), 14),
        0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    const QFont font = captionFont(TextStyle::caption);
    if (!row.slideLabel.isEmpty()) {
        column->addWidget(wrappingLabel(row.slideLabel, font, secondaryText(this)));
    }
    column->addWidget(wrappingLabel(item.message, font, primaryText(this)));
    const QUuid id = item.id;
    if (row.needsReview) {
        column->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle"),
                                          QStringLiteral("Precisa de conferência"), systemOrange(),
                                          font));
        addAction(column, QStringLiteral("Vincular ao slide atual"), [this, id] { reanchor(id); });
    }
    addAction(column, QStringLiteral("Reabrir"),
              [this, id] { setStatus(id, AIEditorialItem::Status::pending); });
    line->addLayout(column, 1);
    return rowWidget;
}

void AIEditorialChecklistView::addAction(QBoxLayout* layout, const QString& text,
                                         std::function<void()> action) {
    QPushButton* button = makeBorderlessButton(text, captionFont(TextStyle::caption), accent_);
    connect(button, &QPushButton::clicked, this, std::move(action));
    layout->addWidget(button, 0, Qt::AlignLeft);
}

void AIEditorialChecklistView::setStatus(const QUuid& id, AIEditorialItem::Status status) {
    session_.editorial().setStatus(status, {id}, session_.deck());
}

void AIEditorialChecklistView::reanchor(const QUuid& id) {
    // The slide shown in the window; nothing happens in a deck without slides.
    session_.editorial().reanchor(id, session_.index(), session_.deck());
}

void AIEditorialChecklistView::goTo(const AIEditorialItem& item) {
    if (const auto position = DeckRevision::locate(item.address, session_.deck())) {
        session_.select(int(position->slide));
    } else {
        session_.setNotice(QStringLiteral(
            "Este apontamento não foi localizado. Reancore-o no slide atual para continuar."));
    }
}

void AIEditorialChecklistView::propose() {
    const QSet<QUuid> ids = selectedPending();
    if (ids.isEmpty()) {
        return;
    }
    if (connection_.isConfigured()) {
        assistant_.askEditorial(ids, session_, connection_);
    } else if (onConnect_) {
        onConnect_();
    }
}

}  // namespace lumora::ui
