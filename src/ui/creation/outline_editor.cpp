#include "ui/creation/outline_editor.h"

#include "ai/creation/ai_workspace.h"
#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/generation_texts.h"
#include "ui/creation/outline_fields.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

// The purpose field: grows with its text from two to six lines.
class PurposeField : public QPlainTextEdit {
  public:
    explicit PurposeField(QWidget* parent) : QPlainTextEdit(parent) {
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { fit(); });
        fit();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fit();
    }

  private:
    void fit() {
        const int margin = int(document()->documentMargin());
        const int width = std::max(1, viewport()->width() - 2 * margin);
        const QString text = toPlainText().isEmpty() ? QStringLiteral(" ") : toPlainText();
        const QRect needed = fontMetrics().boundingRect(
            QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
        const int lines = std::clamp(
            (needed.height() + fontMetrics().lineSpacing() - 1) / fontMetrics().lineSpacing(), 2,
            6);
        const int height = fontMetrics().lineSpacing() * lines + 2 * margin + 2 * frameWidth();
        if (height != this->height()) {
            setFixedHeight(height);
        }
    }
};

QToolButton* makeIconButton(const QString& symbol, const QString& help, const QString& name,
                            const QColor& color, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(SymbolIcons::icon(symbol, color));
    button->setIconSize(QSize(12, 12));
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setAutoRaise(false);
    button->setFixedSize(24, 22);
    return button;
}

}  // namespace

AIOutlineEditor::AIOutlineEditor(AIWorkspace& workspace, QWidget* parent)
    : QWidget(parent), workspace_(workspace) {
    setObjectName(QStringLiteral("outlineEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout();
    auto* heading = ui::makeLine(QStringLiteral("Roteiro para conferir"),
                                 ui::CreationText::headline, QFont::Normal, QColor(), this);
    header->addWidget(heading, 0, Qt::AlignBaseline);
    header->addStretch(1);
    count_ = ui::makeLine(QString(), ui::CreationText::caption, QFont::Normal,
                          ui::secondaryText(this), this);
    count_->setFont(ui::creationFont(ui::CreationText::caption));
    header->addWidget(count_, 0, Qt::AlignBaseline);
    layout->addLayout(header);

    layout->addWidget(ui::makeText(
        QStringLiteral("Ajuste títulos e objetivos, mude a ordem, acrescente ou remova slides. A "
                       "quantidade que você confirmar substitui a do briefing; a composição "
                       "começa quando você confirmar."),
        ui::CreationText::callout, QFont::Normal, ui::secondaryText(this), this));

    cardColumn_ = new QVBoxLayout();
    cardColumn_->setSpacing(12);
    layout->addLayout(cardColumn_);

    limitsLine_ = ui::makeText(QString(), ui::CreationText::caption, QFont::Normal,
                               ui::secondaryText(this), this);
    layout->addWidget(limitsLine_);

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIOutlineEditor::~AIOutlineEditor() = default;

AIOutlineEditor::Card AIOutlineEditor::makeCard(int index) {
    Card card;
    auto* frame = new ui::RoundedPanel(0.18, false, this);
    card.frame = frame;
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);

    const QColor dim = ui::secondaryText(this);
    card.number = ui::makeLine(QString(), ui::CreationText::caption, QFont::Normal, dim, frame);
    card.number->setFont(ui::creationFont(ui::CreationText::caption));
    card.number->setContentsMargins(0, 9, 0, 0);
    row->addWidget(card.number, 0, Qt::AlignTop);

    auto* fields = new QVBoxLayout();
    fields->setSpacing(8);
    card.title = new QLineEdit(frame);
    card.title->setPlaceholderText(QStringLiteral("Título"));
    card.title->setFont(ui::creationFont(ui::CreationText::callout, QFont::Medium));
    card.titleCounter = ui::makeOutlineCounter(frame);
    card.purpose = new PurposeField(frame);
    card.purpose->setPlaceholderText(QStringLiteral("Objetivo"));
    card.purpose->setFont(ui::creationFont(ui::CreationText::callout));
    card.purposeCounter = ui::makeOutlineCounter(frame);
    fields->addWidget(card.title);
    fields->addWidget(card.titleCounter);
    fields->addWidget(card.purpose);
    fields->addWidget(card.purposeCounter);
    row->addLayout(fields, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 4, 0, 0);
    const QColor icon = ui::primaryText(this);
    card.up = makeIconButton(QStringLiteral("chevron.up"), QStringLiteral("Move para cima"),
                             QStringLiteral("moveUp"), icon, frame);
    card.down = makeIconButton(QStringLiteral("chevron.down"), QStringLiteral("Move para baixo"),
                               QStringLiteral("moveDown"), icon, frame);
    card.add =
        makeIconButton(QStringLiteral("plus"), QStringLiteral("Acrescenta um slide depois deste"),
                       QStringLiteral("addEntry"), icon, frame);
    card.remove =
        makeIconButton(QStringLiteral("trash"), QStringLiteral("Remove este slide do roteiro"),
                       QStringLiteral("removeEntry"), ui::systemRed(), frame);
    for (QToolButton* button : {card.up, card.down, card.add, card.remove}) {
        buttons->addWidget(button, 0, Qt::AlignVCenter);
    }
    row->addLayout(buttons);
    row->setAlignment(buttons, Qt::AlignTop);

    connect(card.title, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        ui::setOutlineEntryText(workspace_, index, ui::OutlineField::title, text);
    });
    QPlainTextEdit* purpose = card.purpose;
    connect(purpose, &QPlainTextEdit::textChanged, this, [this, index, purpose] {
        if (!updating_) {
            ui::setOutlineEntryText(workspace_, index, ui::OutlineField::purpose,
                                    purpose->toPlainText());
        }
    });
    connect(card.up, &QToolButton::clicked, this,
            [this, index] { workspace_.moveOutlineEntry(index, -1); });
    connect(card.down, &QToolButton::clicked, this,
            [this, index] { workspace_.moveOutlineEntry(index, 1); });
    connect(card.add, &QToolButton::clicked, this,
            [this, index] { workspace_.addOutlineEntry(index); });
    connect(card.remove, &QToolButton::clicked, this,
            [this, index] { workspace_.removeOutlineEntry(index); });
    return card;
}

void AIOutlineEditor::rebuild(std::size_t count) {
    ui::clearLayout(cardColumn_);
    cards_.clear();
    for (std::size_t index = 0; index < count; ++index) {
        Card card = makeCard(int(index));
        cardColumn_->addWidget(card.frame);
        cards_.push_back(card);
    }
}

void AIOutlineEditor::refresh() {
    const std::optional<AIOutline>& outline = workspace_.outlineReview.get();
    const AIServiceLimits limits = workspace_.limits.get();
    const bool canAdd = workspace_.canAddOutlineEntry();
    const bool canRemove = workspace_.canRemoveOutlineEntry();
    setEnabled(!workspace_.running.get());

    const std::vector<AIOutline::Entry> entries =
        outline ? outline->slides : std::vector<AIOutline::Entry>();
    if (entries.size() != cards_.size()) {
        rebuild(entries.size());
    }
    count_->setText(QString::number(entries.size()) + QStringLiteral(" slides"));
    limitsLine_->setText(GenerationTexts::limitsText(limits));

    updating_ = true;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const AIOutline::Entry& entry = entries[index];
        Card& card = cards_[index];
        card.number->setText(GenerationTexts::entryNumber(qsizetype(index)));
        // Only a text changed elsewhere is set: what the user types is already the model's.
        if (card.title->text() != entry.title) {
            card.title->setText(entry.title);
        }
        if (card.purpose->toPlainText() != entry.purpose) {
            card.purpose->setPlainText(entry.purpose);
        }
        ui::showOutlineCounter(card.titleCounter, entry.title, limits);
        ui::showOutlineCounter(card.purposeCounter, entry.purpose, limits);
        card.up->setEnabled(index > 0);
        card.down->setEnabled(index + 1 < entries.size());
        card.add->setEnabled(canAdd);
        card.remove->setEnabled(canRemove);
    }
    updating_ = false;
}

}  // namespace lumora
