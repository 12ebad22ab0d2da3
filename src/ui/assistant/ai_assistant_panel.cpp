#include "ui/assistant/ai_assistant_panel.h"

#include "ai/ai_connection.h"
#include "ai/assistant/ai_assistant.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "ui/assistant/ai_assistant_composer.h"
#include "ui/assistant/ai_assistant_typing_view.h"
#include "ui/assistant/ai_conversation_history.h"
#include "ui/assistant/ai_conversation_turn_view.h"
#include "ui/assistant/ai_editorial_checklist_view.h"
#include "ui/assistant/assistant_style.h"
#include "ui/assistant/conversation_style.h"
#include "ui/assistant/rounded_box.h"
#include "ui/controls/control_style.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QDateTime>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

// How long after the history popup closed a click on its button counts as the click that
// closed it.
constexpr qint64 kPopupCloseGrace = 250;
// How long after a scroll request the transcript keeps following its growing end.
constexpr int kScrollFollow = 300;

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("color: rgba(255,255,255,26); background: "
                       "rgba(255,255,255,26); border: none;"));
    return line;
}

// A plain-text label on one line.
QLabel* label(const QString& text, const QFont& font, const QColor& color) {
    auto* result = new QLabel(text);
    result->setFont(font);
    result->setTextFormat(Qt::PlainText);
    setTextColor(result, color);
    return result;
}

// A label that shows its text on one line, cut at the tail to its width.
class ElidedLabel final : public QLabel {
  public:
    using QLabel::QLabel;
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        elide();
    }
    const QString& fullText() const { return full_; }
    QSize minimumSizeHint() const override { return {10, QLabel::minimumSizeHint().height()}; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

  private:
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, width())); }
    QString full_;
};

}  // namespace

AIAssistantPanel::AIAssistantPanel(DocumentSession& session, AIAssistant& assistant,
                                   AIConnection& connection, std::function<void()> onConnect,
                                   bool checklistInitiallyExpanded, QWidget* parent)
    : QWidget(parent),
      session_(session),
      assistant_(assistant),
      connection_(connection),
      onConnect_(std::move(onConnect)),
      accent_(deckControlAccent(session.deck())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(makeHeader());
    column->addWidget(divider());

    // The checklist area, while the checklist holds remarks.
    checklistArea_ = new QScrollArea;
    checklistArea_->setFrameShape(QFrame::NoFrame);
    checklistArea_->setWidgetResizable(true);
    checklistArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* checklistContent = new QWidget;
    auto* checklistInsets = new QVBoxLayout(checklistContent);
    checklistInsets->setContentsMargins(16, 10, 16, 10);
    checklist_ = new AIEditorialChecklistView(session_, assistant_, connection_, onConnect_,
                                              checklistInitiallyExpanded);
    checklistInsets->addWidget(checklist_);
    checklistInsets->addStretch(1);
    checklistArea_->setWidget(checklistContent);
    checklistContent->installEventFilter(this);
    checklist_->installEventFilter(this);
    checklistArea_->setFixedHeight(minimumChecklistHeight);
    column->addWidget(checklistArea_);
    checklistDivider_ = divider();
    column->addWidget(checklistDivider_);

    // The transcript.
    transcript_ = new QScrollArea;
    transcript_->setFrameShape(QFrame::NoFrame);
    transcript_->setWidgetResizable(true);
    transcript_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* transcriptContent = new QWidget;
    transcriptContent->setObjectName(QStringLiteral("fim-da-conversa-container"));
    auto* transcriptColumn = new QVBoxLayout(transcriptContent);
    transcriptColumn->setContentsMargins(16, 16, 16, 16);
    transcriptColumn->setSpacing(16);
    turns_ = new QVBoxLayout;
    turns_->setContentsMargins(0, 0, 0, 0);
    turns_->setSpacing(16);
    transcriptColumn->addLayout(turns_);
    emptyState_ = makeEmptyState();
    transcriptColumn->addWidget(emptyState_);
    transcriptColumn->addStretch(1);
    // The end anchor every scroll brings into view.
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("fim-da-conversa"));
    bottom->setFixedHeight(1);
    transcriptColumn->addWidget(bottom);
    transcript_->setWidget(transcriptContent);
    transcript_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: "
                       "transparent; }"));
    connect(transcript_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (pendingScroll_ != Scroll::none) {
            performScroll();
        }
    });
    column->addWidget(transcript_, 1);

    banner_ = makeBanner();
    column->addWidget(banner_);
    column->addWidget(divider());

    auto* composerInsets = new QWidget;
    auto* composerColumn = new QVBoxLayout(composerInsets);
    composerColumn->setContentsMargins(16, 12, 16, 12);
    composerColumn->setSpacing(10);
    composer_ = new AIAssistantComposer(session_, assistant_, connection_, onConnect_);
    composerColumn->addWidget(composer_);
    column->addWidget(composerInsets);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIAssistantPanel::~AIAssistantPanel() {
    if (history_) {
        history_->onClosed = nullptr;
        delete history_.data();
    }
}

int AIAssistantPanel::checklistAreaHeight(int contentHeight) {
    return std::min(std::max(contentHeight, minimumChecklistHeight), maximumChecklistHeight);
}

QWidget* AIAssistantPanel::makeHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(
        label(QStringLiteral("Assistente editorial"), headlineFont(), primaryText(this)));
    auto* subtitle = new ElidedLabel;
    subtitle->setFont(captionFont(TextStyle::caption));
    setTextColor(subtitle, secondaryText(this));
    subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subtitle_ = subtitle;
    titles->addWidget(subtitle_);
    row->addLayout(titles, 1);
    row->addSpacing(4);
    historyButton_ = makeSymbolButton(QStringLiteral("clock.arrow.circlepath"),
                                      QStringLiteral("Conversas anteriores"), primaryText(this));
    connect(historyButton_, &QPushButton::clicked, this, [this] {
        if (history_) {
            setHistoryShown(false);
        } else if (QDateTime::currentMSecsSinceEpoch() - historyClosedAt_ > kPopupCloseGrace) {
            setHistoryShown(true);
        }
    });
    row->addWidget(historyButton_);
    newConversation_ = makeSymbolButton(QStringLiteral("square.and.pencil"),
                                        QStringLiteral("Nova conversa"), primaryText(this));
    connect(newConversation_, &QPushButton::clicked, this, [this] {
        assistant_.startConversation();
        composer_->focusField();
    });
    row->addWidget(newConversation_);
    return header;
}

QWidget* AIAssistantPanel::makeBanner() {
    auto* outer = new QWidget;
    auto* insets = new QVBoxLayout(outer);
    insets->setContentsMargins(12, 0, 12, 8);
    // Orange at 10 % in a rounded rectangle.
    auto* card = new RoundedBox;
    card->setFill(withOpacity(systemOrange(), 0.10));
    card->setRadius(8);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    row->addWidget(
        SymbolIcons::label(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 14), 0,
        Qt::AlignTop);
    bannerText_ = makeWrappingLabel(QString(), calloutFont(), primaryText(this), nullptr);
    bannerText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(bannerText_, 1, Qt::AlignTop);
    bannerClose_ = makeSymbolButton(QStringLiteral("xmark"), QStringLiteral("Fechar aviso"),
                                    secondaryText(this));
    bannerClose_->setToolTip(QString());
    connect(bannerClose_, &QPushButton::clicked, this,
            [this] { assistant_.setNotice(std::nullopt); });
    row->addWidget(bannerClose_, 0, Qt::AlignTop);
    insets->addWidget(card);
    return outer;
}

QWidget* AIAssistantPanel::makeEmptyState() {
    auto* state = new QWidget;
    auto* column = new QVBoxLayout(state);
    column->setContentsMargins(12, 36, 12, 36);
    column->setSpacing(10);
    emptySymbol_ = new QLabel;
    emptySymbol_->setAlignment(Qt::AlignCenter);
    auto* glow = new QGraphicsDropShadowEffect(emptySymbol_);
    glow->setOffset(0, 0);
    glow->setBlurRadius(12);
    emptySymbol_->setGraphicsEffect(glow);
    column->addWidget(emptySymbol_, 0, Qt::AlignHCenter);
    auto* title = makeWrappingLabel(QStringLiteral("O que vamos fazer nesta apresentação?"),
                                    title3Font(QFont::DemiBold), primaryText(this), nullptr);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* text = makeWrappingLabel(
        QStringLiteral("Peça uma revisão, um slide novo, um diagrama ASCII ou Mermaid, ou uma "
                       "imagem. Confira as prévias antes de inserir; alterações de texto só "
                       "entram quando você aplicar."),
        calloutFont(), secondaryText(this), nullptr);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    previousConversations_ = makeBorderlessButton(QString(), calloutFont(), accent_);
    connect(previousConversations_, &QPushButton::clicked, this, [this] { setHistoryShown(true); });
    column->addSpacing(4);
    column->addWidget(previousConversations_, 0, Qt::AlignHCenter);
    return state;
}

QString AIAssistantPanel::subtitle() const {
    return static_cast<ElidedLabel*>(subtitle_)->fullText();
}

QString AIAssistantPanel::bannerText() const {
    return banner_->isVisibleTo(this) ? bannerText_->text() : QString();
}

QWidget* AIAssistantPanel::emptyState() const {
    return emptyState_->isVisibleTo(this) ? emptyState_ : nullptr;
}

std::vector<AIConversationTurnView*> AIAssistantPanel::turnViews() const {
    std::vector<AIConversationTurnView*> views;
    for (int i = 0; i < turns_->count(); ++i) {
        if (auto* view = dynamic_cast<AIConversationTurnView*>(turns_->itemAt(i)->widget())) {
            views.push_back(view);
        }
    }
    return views;
}

void AIAssistantPanel::setHistoryShown(bool shown) {
    if (shown == bool(history_)) {
        return;
    }
    if (!shown) {
        history_->close();
        return;
    }
    history_ = new AIConversationHistoryPopup(
        assistant_, session_, accent_, [this] { setHistoryShown(false); }, this);
    history_->onClosed = [this] { historyClosedAt_ = QDateTime::currentMSecsSinceEpoch(); };
    history_->showBeside(historyButton_);
}

void AIAssistantPanel::refresh() {
    const QColor accent = deckControlAccent(session_.deck());
    const bool accentChanged = accent != accent_;
    accent_ = accent;
    const AIEditorialState& state = session_.editorial().state();
    const std::optional<AIConversation> conversation = assistant_.conversation(session_);
    const bool running = assistant_.running();
    const std::optional<QString>& notice = assistant_.notice();

    static_cast<ElidedLabel*>(subtitle_)->setFullText(
        conversation ? conversation->title() : QStringLiteral("Nova conversa"));
    historyButton_->setEnabled(!state.conversations.empty());
    newConversation_->setEnabled(!running && conversation.has_value());

    const bool hasItems = !state.items.empty();
    checklistArea_->setVisible(hasItems);
    checklistDivider_->setVisible(hasItems);
    checklist_->setAccent(accent_);
    composer_->setAccent(accent_);

    banner_->setVisible(notice.has_value());
    bannerText_->setText(notice.value_or(QString()));

    if (accentChanged || !refreshed_) {
        emptySymbol_->setPixmap(
            SymbolIcons::icon(QStringLiteral("sparkles"), accent_).pixmap(30, 30));
        static_cast<QGraphicsDropShadowEffect*>(emptySymbol_->graphicsEffect())
            ->setColor(withOpacity(accent_, 0.6));
        previousConversations_->setStyleSheet(
            QStringLiteral("QPushButton { border: none; padding: 0px; color: %1; background: "
                           "transparent; }")
                .arg(accent_.name()));
    }
    previousConversations_->setText(QStringLiteral("Ver conversas anteriores (") +
                                    QString::number(state.conversations.size()) +
                                    QStringLiteral(")"));
    previousConversations_->setVisible(!state.conversations.empty());

    refreshTranscript();

    // Scrolls: a new last turn or a change of the running flag glide to the end, another
    // conversation jumps there; the first showing starts at the end.
    const std::optional<QUuid> conversationID =
        conversation ? std::optional(conversation->id) : std::nullopt;
    const std::optional<QUuid> lastTurn = conversation && !conversation->turns.empty()
                                              ? std::optional(conversation->turns.back().id)
                                              : std::nullopt;
    if (!refreshed_ || conversationID != shownConversation_) {
        requestScroll(Scroll::instant);
    } else if (lastTurn != shownLastTurn_ || running != shownRunning_) {
        requestScroll(Scroll::animated);
    }
    shownConversation_ = conversationID;
    shownLastTurn_ = lastTurn;
    shownRunning_ = running;
    refreshed_ = true;
    QTimer::singleShot(0, this, [this] { measureChecklist(); });
}

void AIAssistantPanel::refreshTranscript() {
    const std::optional<AIConversation> conversation = assistant_.conversation(session_);
    const bool running = assistant_.running();
    const bool hasTurns = conversation && !conversation->turns.empty();

    // The turn views: one per turn id, handed newer copies of their turn, made again when
    // the accent changed; in the conversation's order.
    std::map<QUuid, TurnView> kept;
    if (hasTurns) {
        for (const AIConversationTurn& turn : conversation->turns) {
            auto found = turnViews_.find(turn.id);
            if (found != turnViews_.end() && found->second.accent == accent_) {
                TurnView view = found->second;
                turnViews_.erase(found);
                if (!(view.turn == turn)) {
                    view.widget->setTurn(turn);
                    view.turn = turn;
                }
                kept[turn.id] = view;
            } else {
                kept[turn.id] = TurnView{
                    new AIConversationTurnView(turn, session_, assistant_, connection_, accent_),
                    turn, accent_};
            }
        }
    }
    for (auto& [id, view] : turnViews_) {
        if (view.widget != nullptr) {
            turns_->removeWidget(view.widget);
            view.widget->hide();
            view.widget->deleteLater();
        }
    }
    turnViews_ = std::move(kept);
    if (typing_ != nullptr) {
        turns_->removeWidget(typing_);
    }
    int position = 0;
    if (hasTurns) {
        for (const AIConversationTurn& turn : conversation->turns) {
            if (QWidget* widget = turnViews_[turn.id].widget) {
                if (turns_->indexOf(widget) != position) {
                    turns_->removeWidget(widget);
                    turns_->insertWidget(position, widget);
                }
                ++position;
            }
        }
    }

    // The typing indicator while a turn runs, telling the scope chosen now.
    const AIAssistRequest::Scope scope = assistant_.scope();
    if (typing_ != nullptr && (!running || typingScope_ != scope || typingAccent_ != accent_)) {
        typing_->hide();
        typing_->deleteLater();
        typing_ = nullptr;
    }
    if (running && typing_ == nullptr) {
        typing_ = new AIAssistantTypingView(scope, accent_);
        typingScope_ = scope;
        typingAccent_ = accent_;
    }
    if (typing_ != nullptr) {
        turns_->addWidget(typing_);
    }
    emptyState_->setVisible(!hasTurns && !running);
}

void AIAssistantPanel::requestScroll(Scroll scroll) {
    if (scroll == Scroll::instant || pendingScroll_ == Scroll::none) {
        pendingScroll_ = scroll;
    }
    QTimer::singleShot(0, this, [this] { performScroll(); });
    QTimer::singleShot(kScrollFollow, this, [this] { pendingScroll_ = Scroll::none; });
}

void AIAssistantPanel::performScroll() {
    QScrollBar* bar = transcript_->verticalScrollBar();
    if (pendingScroll_ == Scroll::animated && isVisible()) {
        auto* glide = new QPropertyAnimation(bar, "value", bar);
        glide->setDuration(250);
        glide->setEasingCurve(easeOut());
        glide->setEndValue(bar->maximum());
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        bar->setValue(bar->maximum());
    }
}

void AIAssistantPanel::measureChecklist() {
    // The content's height at the area's width: wrapped remarks take as many lines as
    // that width gives them.
    QWidget* content = checklistArea_->widget();
    const QMargins insets = content->layout()->contentsMargins();
    const int width = checklistArea_->viewport()->width() - insets.left() - insets.right();
    const int height =
        (checklist_->hasHeightForWidth() && width > 0 ? checklist_->heightForWidth(width)
                                                      : checklist_->sizeHint().height()) +
        insets.top() + insets.bottom();
    checklistHeight_ = height;
    checklistArea_->setFixedHeight(checklistAreaHeight(checklistHeight_));
}

bool AIAssistantPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        QTimer::singleShot(0, this, [this] { measureChecklist(); });
    }
    return QWidget::eventFilter(watched, event);
}

void AIAssistantPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(quaternaryText(this), 0.10));
}

}  // namespace lumora::ui
