#include "ui/assistant/ai_conversation_turn_view.h"

#include "ai/assistant/ai_assistant.h"
#include "document/session/document_session.h"
#include "ui/assistant/ai_proposal_card.h"
#include "ui/assistant/ai_visual_proposal_card.h"
// The card keeps a guarded pointer to its image editor, which needs the full type.
#include "ui/assistant/assistant_avatar.h"
#include "ui/assistant/conversation_style.h"
#include "ui/assistant/rounded_box.h"
#include "ui/controls/control_style.h"
#include "ui/window/symbol_icons.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

QString checklistChipText(std::int64_t count) {
    if (count == 1) {
        return QStringLiteral("Checklist · 1 apontamento");
    }
    return QStringLiteral("Checklist · ") + QString::number(count) +
           QStringLiteral(" apontamentos");
}

// A label that asks for the width of its longest line, so a short question gets a narrow
// bubble and a long one wraps only at the width the turn offers.
class BubbleLabel : public QLabel {
  public:
    BubbleLabel(const QString& text, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QString& line : text().split(u'\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const int width = widest + 2;
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override {
        const QSize hint = sizeHint();
        return {std::min(hint.width(), 40), QLabel::minimumSizeHint().height()};
    }
};

QLabel* captionLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

}  // namespace

AIConversationTurnView::AIConversationTurnView(AIConversationTurn turn, DocumentSession& session,
                                               AIAssistant& assistant, AIConnection& connection,
                                               const QColor& accent, QWidget* parent)
    : QWidget(parent),
      turn_(std::move(turn)),
      session_(session),
      assistant_(assistant),
      connection_(connection),
      accent_(accent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    rebuild();
}

AIConversationTurnView::~AIConversationTurnView() = default;

void AIConversationTurnView::setTurn(AIConversationTurn turn) {
    if (turn == turn_) {
        return;
    }
    // Outcomes settle in place: the cards take the newer records and keep their state (an
    // expanded list, a preview already drawn).
    const bool settledInPlace = [&] {
        AIConversationTurn same = turn;
        same.proposal = turn_.proposal;
        same.visuals = turn_.visuals;
        if (!(same == turn_) || turn.proposal.has_value() != turn_.proposal.has_value() ||
            turn.visuals.size() != turn_.visuals.size()) {
            return false;
        }
        for (std::size_t i = 0; i < turn.visuals.size(); ++i) {
            if (turn.visuals[i].id() != turn_.visuals[i].id()) {
                return false;
            }
        }
        return true;
    }();
    turn_ = std::move(turn);
    if (!settledInPlace) {
        rebuild();
        return;
    }
    if (card_ != nullptr) {
        card_->setProposal(*turn_.proposal);
    }
    for (std::size_t i = 0; i < visualCards_.size(); ++i) {
        visualCards_[i]->setProposal(turn_.visuals[i]);
    }
    watcher_->refreshNow();
}

std::vector<InlineRun> AIConversationTurnView::rendered(const QString& text) {
    return InlineMarkdown::parse(text);
}

QString AIConversationTurnView::scopeText(const std::optional<AIAssistRequest::Scope>& scope) {
    if (!scope) {
        return {};
    }
    switch (*scope) {
        case AIAssistRequest::Scope::slide:
            return QStringLiteral("Este slide");
        case AIAssistRequest::Scope::section:
            return QStringLiteral("Esta seção");
        case AIAssistRequest::Scope::deck:
            return QStringLiteral("Apresentação inteira");
    }
    return {};
}

void AIConversationTurnView::copy() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(turn_.text);
}

std::unique_ptr<QMenu> AIConversationTurnView::copyMenu() const {
    auto menu = std::make_unique<QMenu>();
    QAction* action = menu->addAction(QStringLiteral("Copiar"));
    connect(action, &QAction::triggered, this, [this] { copy(); });
    return menu;
}

void AIConversationTurnView::rebuild() {
    retireContent(content_);
    chipRow_ = nullptr;
    chip_ = nullptr;
    slideChip_ = nullptr;
    chipIsSlide_.reset();
    body_ = nullptr;
    copyButton_ = nullptr;
    retry_ = nullptr;
    hint_ = nullptr;
    card_ = nullptr;
    visualCards_.clear();
    content_ = turn_.role == AIConversationTurn::Role::author ? buildAuthor() : buildReply();
    layout()->addWidget(content_);
    watcher_->refreshNow();
}

QWidget* AIConversationTurnView::buildAuthor() {
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(36, 0, 0, 0);
    column->setSpacing(4);

    chipRow_ = new QWidget(content);
    auto* chipRow = new QHBoxLayout(chipRow_);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    chipRow->addStretch(1);
    chipRow->addWidget(captionLabel(turnTime(turn_.date), captionFont(TextStyle::caption2),
                                    secondaryText(this), chipRow_));
    column->addWidget(chipRow_);

    auto* bubble = new RoundedBox(content);
    bubble->setFill(withOpacity(accent_, 0.14));
    bubble->setBorder(withOpacity(accent_, 0.45), 0.8);
    // The corner nearest the author stays almost square, as speech bubbles do.
    bubble->setRadii(14, 14, 4, 14);
    auto* inside = new QVBoxLayout(bubble);
    inside->setContentsMargins(12, 8, 12, 8);
    // The question exactly as typed: no Markdown.
    body_ = new BubbleLabel(turn_.text, bubble);
    body_->setFont(bodyFont());
    setTextColor(body_, primaryText(this));
    body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inside->addWidget(body_);
    for (QWidget* target : {static_cast<QWidget*>(bubble), static_cast<QWidget*>(body_)}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](QPoint at) { copyMenu()->exec(target->mapToGlobal(at)); });
    }
    auto* bubbleRow = new QHBoxLayout();
    bubbleRow->addStretch(0);
    bubbleRow->addWidget(bubble, 1, Qt::AlignRight);
    column->addLayout(bubbleRow);
    return content;
}

// The chip is chosen by the first rule that holds: the checklist, a slide still in the
// deck (a button that selects it), the scope, or nothing.
void AIConversationTurnView::buildChip(QWidget* parent, int slideCount) {
    delete chip_;
    chip_ = nullptr;
    slideChip_ = nullptr;
    const QFont font = captionFont(TextStyle::caption2);
    const QColor secondary = secondaryText(this);
    if (turn_.editorialIssues) {
        chip_ = new SymbolLabel(QStringLiteral("checklist"),
                                checklistChipText(*turn_.editorialIssues), secondary, font, parent);
    } else if (turn_.slide && *turn_.slide >= 0 && *turn_.slide < slideCount) {
        const int index = int(*turn_.slide);
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(SymbolIcons::icon(QStringLiteral("rectangle.on.rectangle"), secondary));
        button->setIconSize(QSize(11, 11));
        button->setFont(font);
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; padding: 0; }")
                                  .arg(secondary.name(QColor::HexArgb)));
        button->setCursor(Qt::PointingHandCursor);
        // A missing scope leaves the text ending in the separator.
        button->setText(QStringLiteral("Slide ") + QString::number(index + 1) +
                        QStringLiteral(" · ") + scopeText(turn_.scope));
        button->setToolTip(QStringLiteral("Ir para o slide ") + QString::number(index + 1));
        connect(button, &QToolButton::clicked, this, [this, index] { session_.select(index); });
        chip_ = button;
        slideChip_ = button;
    } else if (turn_.scope) {
        chip_ = new SymbolLabel(QStringLiteral("rectangle.stack"), scopeText(turn_.scope),
                                secondary, font, parent);
    }
    if (chip_ != nullptr) {
        // After the stretch, before the time.
        qobject_cast<QHBoxLayout*>(parent->layout())->insertWidget(1, chip_);
    }
}

QWidget* AIConversationTurnView::buildReply() {
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(avatar(turn_.failed, accent_, content), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    row->addLayout(column, 1);

    auto* header = new QHBoxLayout();
    header->setSpacing(6);
    header->addWidget(captionLabel(QStringLiteral("Assistente"),
                                   captionFont(TextStyle::caption, QFont::DemiBold),
                                   primaryText(this), content));
    header->addWidget(captionLabel(turnTime(turn_.date), captionFont(TextStyle::caption2),
                                   secondaryText(this), content));
    header->addStretch(1);
    if (!turn_.failed) {
        copyButton_ = new QToolButton(content);
        copyButton_->setAutoRaise(true);
        copyButton_->setIcon(SymbolIcons::icon(QStringLiteral("doc.on.doc"), secondaryText(this)));
        copyButton_->setIconSize(QSize(12, 12));
        copyButton_->setToolTip(QStringLiteral("Copiar resposta"));
        copyButton_->setAccessibleName(QStringLiteral("Copiar resposta"));
        connect(copyButton_, &QToolButton::clicked, this, [this] { copy(); });
        // Keeps the header's height while hidden.
        QSizePolicy keep = copyButton_->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        copyButton_->setSizePolicy(keep);
        copyButton_->setVisible(hovering_);
        header->addWidget(copyButton_);
    }
    column->addLayout(header);

    if (turn_.failed) {
        column->addWidget(buildFailure(content));
    } else {
        body_ = new QLabel(content);
        body_->setTextFormat(Qt::RichText);
        // Two points between lines, as the reply's text style asks.
        body_->setText(
            QStringLiteral(
                "<div style=\"-qt-line-height-type: line-distance; line-height: 2px;\">") +
            InlineMarkdown::richText(rendered(turn_.text), accent_,
                                     withOpacity(primaryText(this), 0.12)) +
            QStringLiteral("</div>"));
        body_->setWordWrap(true);
        body_->setFont(bodyFont());
        body_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        body_->setOpenExternalLinks(false);
        body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        setTextColor(body_, primaryText(this));
        connect(body_, &QLabel::linkActivated, this,
                [this](const QString& link) { openLink(link); });
        body_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(body_, &QWidget::customContextMenuRequested, this,
                [this](QPoint at) { copyMenu()->exec(body_->mapToGlobal(at)); });
        column->addWidget(body_);
    }

    if (turn_.proposal) {
        card_ = new AIProposalCard(*turn_.proposal, false, session_, assistant_, accent_, content);
        column->addWidget(card_);
    }
    // One card per proposed visual, in the reply's order.
    for (const AIVisualProposal& visual : turn_.visuals) {
        auto* card =
            new AIVisualProposalCard(visual, turn_.id, session_, assistant_, connection_, content);
        column->addWidget(card);
        visualCards_.push_back(card);
    }
    return content;
}

QWidget* AIConversationTurnView::buildFailure(QWidget* parent) {
    auto* box = new RoundedBox(parent);
    box->setFill(withOpacity(systemOrange(), 0.08));
    box->setRadius(10);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    // The message recorded for the failed request.
    column->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle"), turn_.text,
                                      systemOrange(), calloutFont(), box));
    retry_ = new QPushButton(QStringLiteral("Tentar de novo"), box);
    retry_->setFont(captionFont(TextStyle::caption));
    connect(retry_, &QPushButton::clicked, this,
            [this] { assistant_.retry(turn_.id, session_, connection_); });
    auto* retryRow = new QHBoxLayout();
    retryRow->addWidget(retry_);
    retryRow->addStretch(1);
    column->addLayout(retryRow);
    hint_ =
        makeWrappingLabel(QStringLiteral("Selecione os apontamentos no checklist e peça de novo."),
                          captionFont(TextStyle::caption), secondaryText(this), box);
    column->addWidget(hint_);
    retry_->hide();
    hint_->hide();
    return box;
}

// Follows what the turn shows of the outside: the deck's slide count for the chip; for a
// failed reply, whether it is still the last turn, a request runs and the question came
// from the checklist; for a proposal, whether it is the pending one.
void AIConversationTurnView::refresh() {
    if (turn_.role == AIConversationTurn::Role::author) {
        int slideCount = 0;
        if (!turn_.editorialIssues && turn_.slide) {
            slideCount = int(session_.deck().slides.get().size());
        }
        const bool slideChip =
            !turn_.editorialIssues && turn_.slide && *turn_.slide >= 0 && *turn_.slide < slideCount;
        if (chipIsSlide_ != slideChip) {
            chipIsSlide_ = slideChip;
            buildChip(chipRow_, slideCount);
        }
        return;
    }
    if (turn_.failed && retry_ != nullptr) {
        bool showRetry = false;
        bool showHint = false;
        const std::optional<AIConversation> conversation = assistant_.conversation(session_);
        const bool isLastTurn = conversation && !conversation->turns.empty() &&
                                conversation->turns.back().id == turn_.id;
        if (isLastTurn) {
            bool fromChecklist = false;
            const auto& turns = conversation->turns;
            for (std::size_t i = 0; i < turns.size(); ++i) {
                if (turns[i].id == turn_.id) {
                    fromChecklist = i > 0 && turns[i - 1].editorialIssues.has_value();
                    break;
                }
            }
            showHint = fromChecklist;
            showRetry = !fromChecklist && !assistant_.running();
        }
        retry_->setVisible(showRetry);
        hint_->setVisible(showHint);
    }
    if (card_ != nullptr) {
        const std::optional<QUuid>& pending = assistant_.proposalTurn();
        card_->setLive(pending && *pending == turn_.id);
    }
}

void AIConversationTurnView::setHovering(bool hovering) {
    hovering_ = hovering;
    if (copyButton_ != nullptr) {
        copyButton_->setVisible(hovering_);
    }
}

void AIConversationTurnView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (turn_.role == AIConversationTurn::Role::assistant) {
        setHovering(true);
    }
}

void AIConversationTurnView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (turn_.role == AIConversationTurn::Role::assistant) {
        setHovering(false);
    }
}

void AIConversationTurnView::openLink(const QString& link) const {
    const QUrl url(link, QUrl::StrictMode);
    // Only what the renderer made a link can arrive here; checked again all the same.
    if (InlineMarkdown::isOpenable(url)) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace lumora::ui
