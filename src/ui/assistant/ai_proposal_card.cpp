#include "ui/assistant/ai_proposal_card.h"

#include "ai/assistant/ai_assistant.h"
#include "document/session/document_session.h"
#include "ui/assistant/conversation_style.h"
#include "ui/controls/control_style.h"
#include "ui/window/symbol_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lumora::ui {

namespace {

// The header's chevron: pointing right while collapsed, turned a quarter down when open.
class Chevron : public QWidget {
  public:
    Chevron(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
        setFixedSize(10, 10);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setAngle(double degrees) {
        angle_ = degrees;
        update();
    }
    double angle() const { return angle_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(5, 5);
        painter.rotate(angle_);
        SymbolIcons::icon(QStringLiteral("chevron.right"), color_)
            .paint(&painter, QRect(-5, -5, 10, 10));
    }

  private:
    QColor color_;
    double angle_ = 0;
};

// The whole header row is one button; its pieces only show.
class HeaderButton : public QAbstractButton {
  public:
    explicit HeaderButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : -1;
    }

  protected:
    void paintEvent(QPaintEvent*) override {}
};

QVBoxLayout* column(QWidget* owner, int spacing, int margin) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* itemBlock(const AIConversationProposal::Item& item, QWidget* parent) {
    auto* block = new RoundedBox(parent);
    block->setFill(withOpacity(parent->palette().color(QPalette::Window), 0.5));
    block->setBorder(withOpacity(separatorColor(parent), 0.5), 0.5);
    block->setRadius(7);
    auto* lines = column(block, 4, 8);
    const QColor secondary = secondaryText(parent);
    // Only the exact kind "remove" is a removal; anything else, or none, is an edit.
    if (item.kind == QStringLiteral("remove")) {
        lines->addWidget(new SymbolLabel(QStringLiteral("minus.circle"), item.place, systemRed(),
                                         captionFont(TextStyle::caption), block));
        QFont struck = calloutFont();
        struck.setStrikeOut(true);
        lines->addWidget(makeWrappingLabel(item.preview, struck, secondary, block));
    } else {
        lines->addWidget(
            makeWrappingLabel(item.place, captionFont(TextStyle::caption), secondary, block));
        QLabel* preview =
            makeWrappingLabel(item.preview, calloutFont(), primaryText(parent), block);
        preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(preview);
    }
    if (!item.reason.isEmpty()) {
        QFont italic = captionFont(TextStyle::caption);
        italic.setItalic(true);
        lines->addWidget(makeWrappingLabel(item.reason, italic, secondary, block));
    }
    return block;
}

struct Badge {
    QString text;
    QString symbol;
    bool green;
};

Badge badgeOf(AIProposalOutcome outcome) {
    switch (outcome) {
        case AIProposalOutcome::applied:
            return {QStringLiteral("Aplicada"), QStringLiteral("checkmark.circle.fill"), true};
        case AIProposalOutcome::discarded:
            return {QStringLiteral("Descartada"), QStringLiteral("xmark.circle"), false};
        case AIProposalOutcome::pending:
        case AIProposalOutcome::superseded:
            break;
    }
    return {QStringLiteral("Não aplicada"), QStringLiteral("circle.dashed"), false};
}

}  // namespace

AIProposalCard::AIProposalCard(AIConversationProposal proposal, bool live, DocumentSession& session,
                               AIAssistant& assistant, const QColor& accent, QWidget* parent)
    : RoundedBox(parent),
      proposal_(std::move(proposal)),
      live_(live),
      session_(session),
      assistant_(assistant),
      accent_(accent) {
    setRadius(10);
    setFill(withOpacity(quaternaryText(this), 0.35));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refreshButtons(); });
    rebuild();
}

AIProposalCard::~AIProposalCard() = default;

void AIProposalCard::setProposal(AIConversationProposal proposal) {
    if (proposal == proposal_) {
        return;
    }
    proposal_ = std::move(proposal);
    rebuild();
}

void AIProposalCard::setLive(bool live) {
    if (live == live_) {
        return;
    }
    live_ = live;
    rebuild();
}

QString AIProposalCard::staleText(std::int64_t stale) {
    if (stale == 1) {
        return QStringLiteral(
            "1 alteração não cabe mais: você editou esse trecho enquanto a resposta vinha.");
    }
    return QStringLiteral(
               "%1 alterações não cabem mais: você editou esses trechos enquanto a resposta "
               "vinha.")
        .arg(stale);
}

QList<QWidget*> AIProposalCard::itemBlocks() const {
    QList<QWidget*> blocks;
    if (items_ != nullptr && expanded_) {
        for (QObject* child : items_->children()) {
            if (auto* widget = qobject_cast<QWidget*>(child)) {
                blocks << widget;
            }
        }
    }
    return blocks;
}

void AIProposalCard::rebuild() {
    retireContent(content_);
    header_ = nullptr;
    count_ = nullptr;
    chevron_ = nullptr;
    items_ = nullptr;
    staleLine_ = nullptr;
    apply_ = nullptr;
    discard_ = nullptr;
    undoHint_ = nullptr;
    outcome_ = nullptr;
    turning_ = nullptr;
    content_ = new QWidget(this);
    column(content_, 10, 10);
    layout()->addWidget(content_);
    applyBorder();
    buildHeader();
    buildItems();
    if (proposal_.stale >= 1) {
        staleLine_ =
            new SymbolLabel(QStringLiteral("clock.arrow.circlepath"), staleText(proposal_.stale),
                            systemOrange(), captionFont(TextStyle::caption), content_);
        content_->layout()->addWidget(staleLine_);
    }
    buildFooter();
    watcher_->refreshNow();
}

void AIProposalCard::applyBorder() {
    if (live_) {
        setBorder(withOpacity(accent_, 0.55), 1);
    } else {
        setBorder(withOpacity(separatorColor(this), 0.6), 0.5);
    }
}

void AIProposalCard::buildHeader() {
    auto* button = new HeaderButton(content_);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(button);
    icon->setPixmap(SymbolIcons::icon(QStringLiteral("square.and.pencil"), accent_).pixmap(14, 14));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // Service text, shown as it came.
    QLabel* summary = makeWrappingLabel(proposal_.summary, calloutFont(QFont::DemiBold),
                                        primaryText(this), button);
    row->addWidget(summary, 1, Qt::AlignVCenter);
    row->addSpacing(4);
    if (!proposal_.items.empty()) {
        auto* capsule = new RoundedBox(button);
        capsule->setFill(withOpacity(accent_, 0.18));
        capsule->setRadius(100);
        auto* inside = new QHBoxLayout(capsule);
        inside->setContentsMargins(6, 1, 6, 1);
        count_ = new QLabel(QString::number(proposal_.items.size()), capsule);
        count_->setFont(captionFont(TextStyle::caption, QFont::DemiBold));
        inside->addWidget(count_);
        row->addWidget(capsule, 0, Qt::AlignVCenter);
    }
    auto* chevron = new Chevron(secondaryText(this), button);
    chevron->setAngle(expanded_ ? 90 : 0);
    chevron_ = chevron;
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    for (QWidget* piece : button->findChildren<QWidget*>()) {
        piece->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    button->setAccessibleName(proposal_.summary + QStringLiteral(", ") +
                              QString::number(proposal_.items.size()) +
                              QStringLiteral(" alterações"));
    button->setAccessibleDescription(expanded_ ? QStringLiteral("Recolhe as alterações")
                                               : QStringLiteral("Mostra as alterações"));
    connect(button, &QAbstractButton::clicked, this, [this] { toggle(); });
    header_ = button;
    content_->layout()->addWidget(button);
}

void AIProposalCard::buildItems() {
    items_ = new QWidget(content_);
    column(items_, 10, 0);
    for (const AIConversationProposal::Item& item : proposal_.items) {
        items_->layout()->addWidget(itemBlock(item, items_));
    }
    items_->setVisible(expanded_ && !proposal_.items.empty());
    content_->layout()->addWidget(items_);
}

void AIProposalCard::buildFooter() {
    if (!live_) {
        const Badge badge = badgeOf(proposal_.outcome);
        outcome_ = new SymbolLabel(badge.symbol, badge.text,
                                   badge.green ? systemGreen() : secondaryText(this),
                                   captionFont(TextStyle::caption), content_);
        content_->layout()->addWidget(outcome_);
        return;
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    apply_ = new QPushButton(QStringLiteral("Aplicar"), content_);
    apply_->setDefault(true);
    apply_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: #000000; border: none;"
                       " border-radius: 5px; padding: 3px 10px; font-weight: 600; }"
                       "QPushButton:disabled { background-color: %2; color: %3; }")
            .arg(accent_.name(QColor::HexRgb), withOpacity(accent_, 0.3).name(QColor::HexArgb),
                 secondaryText(this).name(QColor::HexArgb)));
    connect(apply_, &QPushButton::clicked, this, [this] { assistant_.apply(session_); });
    discard_ = new QPushButton(QStringLiteral("Descartar"), content_);
    connect(discard_, &QPushButton::clicked, this, [this] {
        // The button may still show enabled for a moment after a turn started.
        if (!assistant_.running()) {
            assistant_.discardProposal(session_);
        }
    });
    for (QPushButton* button : {apply_, discard_}) {
        button->setFont(
            captionFont(TextStyle::caption, button == apply_ ? QFont::DemiBold : QFont::Normal));
        row->addWidget(button);
    }
    row->addStretch(1);
    qobject_cast<QVBoxLayout*>(content_->layout())->addLayout(row);
    undoHint_ =
        makeWrappingLabel(QStringLiteral("Aplicar entra no desfazer do documento (Ctrl+Z)."),
                          captionFont(TextStyle::caption), secondaryText(this), content_);
    content_->layout()->addWidget(undoHint_);
}

void AIProposalCard::refreshButtons() {
    if (apply_ == nullptr) {
        return;
    }
    const bool running = assistant_.running();
    apply_->setEnabled(!running && !assistant_.proposal().empty());
    discard_->setEnabled(!running);
}

void AIProposalCard::toggle() {
    expanded_ = !expanded_;
    items_->setVisible(expanded_ && !proposal_.items.empty());
    header_->setAccessibleDescription(expanded_ ? QStringLiteral("Recolhe as alterações")
                                                : QStringLiteral("Mostra as alterações"));
    auto* chevron = static_cast<Chevron*>(chevron_);
    if (turning_ == nullptr) {
        turning_ = new QVariantAnimation(content_);
        turning_->setDuration(150);
        turning_->setEasingCurve(easeOut());
        connect(turning_, &QVariantAnimation::valueChanged, chevron,
                [chevron](const QVariant& value) { chevron->setAngle(value.toDouble()); });
    }
    turning_->stop();
    turning_->setStartValue(chevron->angle());
    turning_->setEndValue(expanded_ ? 90.0 : 0.0);
    turning_->start();
}

}  // namespace lumora::ui
