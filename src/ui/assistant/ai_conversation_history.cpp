#include "ui/assistant/ai_conversation_history.h"

#include "ai/assistant/ai_assistant.h"
#include "ai/records/ai_conversation.h"
#include "document/session/document_session.h"
#include "platform/qstring_text.h"
#include "ui/assistant/assistant_style.h"
#include "ui/assistant/conversation_style.h"
#include "ui/assistant/relative_date_text.h"
#include "ui/controls/control_style.h"
#include "ui/panes/model_watcher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

const char* const kConversationProperty = "conversation";

QLabel* passiveLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColor(label, color);
    return label;
}

// A title cut to at most two lines, the second ending in "…" when it does not fit.
QString twoLines(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() <=
        2 * metrics.lineSpacing()) {
        return text;
    }
    // The longest prefix whose wrapped form, with "…", keeps to two lines.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        const QString candidate = text.left(middle) + QStringLiteral("…");
        if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, candidate).height() <=
            2 * metrics.lineSpacing()) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return text.left(low) + QStringLiteral("…");
}

// A row button whose context menu offers "Apagar conversa".
class HistoryRow final : public QPushButton {
  public:
    std::function<void()> onDelete;
    bool deleteEnabled = true;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu menu(this);
        QAction* remove = menu.addAction(QStringLiteral("Apagar conversa"));
        remove->setEnabled(deleteEnabled);
        if (menu.exec(event->globalPos()) == remove && onDelete) {
            onDelete();
        }
    }
};

}  // namespace

std::vector<AIConversation> filteredConversations(std::vector<AIConversation> conversations,
                                                  const QString& query) {
    const QString trimmed = trimmedWhitespaceAndNewlines(query);
    if (trimmed.isEmpty()) {
        return conversations;
    }
    std::erase_if(conversations, [&](const AIConversation& conversation) {
        return std::none_of(conversation.turns.begin(), conversation.turns.end(),
                            [&](const AIConversationTurn& turn) {
                                return turn.text.contains(trimmed, Qt::CaseInsensitive);
                            });
    });
    return conversations;
}

AIConversationHistory::AIConversationHistory(AIAssistant& assistant, DocumentSession& session,
                                             const QColor& accent, std::function<void()> onOpen,
                                             QWidget* parent)
    : QWidget(parent),
      assistant_(assistant),
      session_(session),
      accent_(accent),
      onOpen_(std::move(onOpen)) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 8);
    auto* title = new QLabel(QStringLiteral("Conversas"));
    title->setFont(headlineFont());
    header->addWidget(title);
    header->addStretch(1);
    newConversation_ =
        makeBorderlessButton(QStringLiteral("Nova conversa"), calloutFont(), accent_);
    connect(newConversation_, &QPushButton::clicked, this, [this] {
        assistant_.startConversation();
        if (onOpen_) {
            onOpen_();
        }
    });
    header->addWidget(newConversation_);
    column->addLayout(header);

    search_ = new QLineEdit;
    search_->setPlaceholderText(QStringLiteral("Buscar nas conversas"));
    search_->setClearButtonEnabled(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 8);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(255,255,255,26);"));
    column->addWidget(divider);

    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(scroll_);
    empty_ = new QLabel;
    empty_->setFont(calloutFont());
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 24, 24, 24);
    setTextColor(empty_, secondaryText(this));
    column->addWidget(empty_);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIConversationHistory::~AIConversationHistory() = default;

std::vector<QPushButton*> AIConversationHistory::rows() const {
    std::vector<QPushButton*> buttons;
    if (list_ != nullptr) {
        for (QPushButton* button : list_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

QString AIConversationHistory::emptyText() const {
    return empty_->isVisibleTo(this) ? empty_->text() : QString();
}

void AIConversationHistory::deleteConversation(const QUuid& id) {
    assistant_.deleteConversation(id, session_);
}

void AIConversationHistory::refresh() {
    const bool running = assistant_.running();
    newConversation_->setEnabled(!running);
    const std::optional<AIConversation> current = assistant_.conversation(session_);
    const std::vector<AIConversation> shown =
        filteredConversations(assistant_.conversations(session_), search_->text());

    if (list_ != nullptr) {
        list_->hide();
        list_->deleteLater();
        list_ = nullptr;
    }
    if (shown.empty()) {
        scroll_->hide();
        empty_->setText(trimmedWhitespaceAndNewlines(search_->text()).isEmpty()
                            ? QStringLiteral("Nenhuma conversa ainda.")
                            : QStringLiteral("Nada encontrado."));
        empty_->show();
        adjustSize();
        return;
    }
    empty_->hide();
    list_ = new QWidget;
    auto* rowsColumn = new QVBoxLayout(list_);
    rowsColumn->setContentsMargins(6, 6, 6, 6);
    rowsColumn->setSpacing(2);
    for (const AIConversation& conversation : shown) {
        rowsColumn->addWidget(
            makeRow(conversation, current && current->id == conversation.id, running));
    }
    rowsColumn->addStretch(1);
    scroll_->setWidget(list_);
    list_->adjustSize();
    scroll_->setFixedHeight(std::min(list_->sizeHint().height(), maximumListHeight));
    scroll_->show();
    adjustSize();
}

QPushButton* AIConversationHistory::makeRow(const AIConversation& conversation, bool current,
                                            bool running) {
    auto* row = new HistoryRow;
    row->setProperty(kConversationProperty, conversation.id);
    row->setEnabled(!running);
    row->deleteEnabled = !running;
    row->setCursor(Qt::PointingHandCursor);
    const QColor tint = current ? withOpacity(accent_, 0.14) : QColor(Qt::transparent);
    row->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; "
                       "border-radius: 6px; text-align: left; }"
                       "QPushButton:hover { background: %2; }")
            .arg(tint.name(QColor::HexArgb),
                 (current ? tint : QColor(255, 255, 255, 14)).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(3);
    const QFont titleFont = calloutFont(current ? QFont::DemiBold : QFont::Normal);
    auto* title = passiveLabel(twoLines(conversation.title(), titleFont, width - 12 - 16),
                               titleFont, primaryText(this));
    title->setWordWrap(true);
    column->addWidget(title);
    qsizetype answers = 0;
    for (const AIConversationTurn& turn : conversation.turns) {
        if (turn.role == AIConversationTurn::Role::assistant && !turn.failed) {
            ++answers;
        }
    }
    auto* details = new QHBoxLayout;
    details->setSpacing(4);
    const QFont caption = captionFont(TextStyle::caption);
    const QColor secondary = secondaryText(this);
    details->addWidget(passiveLabel(
        relativeDateText(conversation.updated, QDateTime::currentDateTime()), caption, secondary));
    details->addWidget(passiveLabel(QStringLiteral("·"), caption, secondary));
    details->addWidget(
        passiveLabel(countText(answers, QStringLiteral("resposta"), QStringLiteral("respostas")),
                     caption, secondary));
    details->addStretch(1);
    column->addLayout(details);
    row->setMinimumHeight(column->sizeHint().height());
    row->setAccessibleName(conversation.title());

    const QUuid id = conversation.id;
    connect(row, &QPushButton::clicked, this, [this, id] {
        assistant_.open(id, session_);
        if (onOpen_) {
            onOpen_();
        }
    });
    row->onDelete = [this, id] { deleteConversation(id); };
    return row;
}

AIConversationHistoryPopup::AIConversationHistoryPopup(AIAssistant& assistant,
                                                       DocumentSession& session,
                                                       const QColor& accent,
                                                       std::function<void()> onOpen,
                                                       QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setObjectName(QStringLiteral("conversationHistoryPopup"));
    setStyleSheet(
        QStringLiteral("#conversationHistoryPopup { border: 1px solid "
                       "rgba(255,255,255,40); }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    history_ = new AIConversationHistory(assistant, session, accent, std::move(onOpen), this);
    column->addWidget(history_);
}

void AIConversationHistoryPopup::showBeside(QWidget* anchor) {
    adjustSize();
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() - width(), anchor->height()));
    QPoint place = below;
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        if (place.y() + height() > available.bottom()) {
            place.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        }
        place.setX(std::clamp(place.x(), available.left(),
                              std::max(available.left(), available.right() - width())));
    }
    move(place);
    show();
    history_->searchField()->setFocus();
}

void AIConversationHistoryPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (onClosed) {
        auto closed = std::move(onClosed);
        onClosed = nullptr;
        closed();
    }
}

}  // namespace lumora::ui
