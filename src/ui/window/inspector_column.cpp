#include "ui/window/inspector_column.h"

#include "document/session/document_session.h"
#include "look/theme.h"
#include "ui/controls/lit_selection.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/markdown_editor.h"
#include "ui/window/symbol_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumora {

namespace {

// The card row's rounded panel.
class CardRow final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(path, QColor(255, 255, 255, 13));
        painter.setPen(QPen(QColor(255, 255, 255, 20), 1));
        painter.drawPath(path);
    }
};

}  // namespace

PaneCard::PaneCard(EditorPane pane, QWidget* parent) : QAbstractButton(parent), pane_(pane) {
    setToolTip(title(pane));
    setAccessibleName(title(pane));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString PaneCard::title(EditorPane pane) {
    switch (pane) {
        case EditorPane::editor:
            return QStringLiteral("Editor");
        case EditorPane::source:
            return QStringLiteral("Markdown");
        case EditorPane::appearance:
            return QStringLiteral("Aparência");
        case EditorPane::assistant:
            return QStringLiteral("Assistente");
        case EditorPane::identity:
            return QStringLiteral("Identidade");
    }
    return {};
}

QString PaneCard::symbol(EditorPane pane) {
    switch (pane) {
        case EditorPane::editor:
            return QStringLiteral("square.and.pencil");
        case EditorPane::source:
            return QStringLiteral("chevron.left.forwardslash.chevron.right");
        case EditorPane::appearance:
            return QStringLiteral("paintbrush");
        case EditorPane::assistant:
            return QStringLiteral("bubble.left.and.text.bubble.right");
        case EditorPane::identity:
            return QStringLiteral("tag");
    }
    return {};
}

void PaneCard::setState(bool lit, const QColor& accent) {
    if (lit == lit_ && accent == accent_) {
        return;
    }
    lit_ = lit;
    accent_ = accent;
    update();
}

QSize PaneCard::sizeHint() const {
    return {80, 10 + 20 + 5 + fontMetrics().height() + 10};
}

void PaneCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::LitSelection look = ui::LitSelection::over(this, accent_, 9, lit_);
    look.overlaid = false;
    const QString text = title(pane_);
    look.paint(painter, QRectF(rect()), [&](QPainter& p, const QColor& colour) {
        const QIcon icon = SymbolIcons::icon(symbol(pane_), colour);
        const QRect iconRect(width() / 2 - 10, 10, 20, 20);
        icon.paint(&p, iconRect);
        QFont font = this->font();
        font.setPointSizeF(11);
        font.setWeight(lit_ ? QFont::DemiBold : QFont::Normal);
        // Shrinks to 80% before the title is cut.
        const int available = width() - 8;
        for (double scale = 1.0; scale >= 0.8; scale -= 0.05) {
            font.setPointSizeF(11 * scale);
            if (QFontMetrics(font).horizontalAdvance(text) <= available) {
                break;
            }
        }
        p.setFont(font);
        p.setPen(colour);
        const QFontMetrics metrics(font);
        p.drawText(QRect(4, 35, width() - 8, metrics.height()), Qt::AlignCenter,
                   metrics.elidedText(text, Qt::ElideRight, available));
    });
}

InspectorColumn::InspectorColumn(DocumentSession& session, InspectorPaneProviders providers,
                                 InspectorPaneContext context, QWidget* parent)
    : QWidget(parent),
      session_(session),
      providers_(std::move(providers)),
      context_(std::move(context)) {
    setFixedWidth(columnWidth);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 12, 16, 12);
    auto* row = new CardRow;
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(4, 4, 4, 4);
    cards->setSpacing(0);
    for (const EditorPane pane : RawEnum<EditorPane>::cases) {
        if (pane != EditorPane::source && !providers_.contains(pane)) {
            continue;
        }
        auto* card = new PaneCard(pane, row);
        connect(card, &QAbstractButton::clicked, this, [this, pane] { session_.setPane(pane); });
        cards->addWidget(card, 1);
        cards_[pane] = card;
    }
    headerLayout->addWidget(row);
    layout_->addWidget(header);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(255,255,255,26);"));
    layout_->addWidget(divider);
    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

InspectorColumn::~InspectorColumn() = default;

bool InspectorColumn::hasCard(EditorPane pane) const {
    return cards_.contains(pane);
}

PaneCard* InspectorColumn::card(EditorPane pane) const {
    const auto found = cards_.find(pane);
    return found == cards_.end() ? nullptr : found->second;
}

MarkdownEditor* InspectorColumn::sourceEditor() const {
    return dynamic_cast<MarkdownEditor*>(pane_);
}

void InspectorColumn::refresh() {
    const EditorPane wanted = session_.pane();
    EditorPane pane = wanted;
    if (!hasCard(wanted)) {
        // The first registered pane, without writing it back.
        pane = EditorPane::source;
        for (const EditorPane candidate : RawEnum<EditorPane>::cases) {
            if (candidate != EditorPane::source && providers_.contains(candidate)) {
                pane = candidate;
                break;
            }
        }
    }
    const QColor accent = ui::deckControlAccent(session_.deck());
    context_.accent = accent;
    for (const auto& [cardPane, card] : cards_) {
        card->setState(cardPane == pane, accent);
    }
    if (shown_ != pane) {
        showPane(pane);
    }
}

void InspectorColumn::showPane(EditorPane pane) {
    shown_ = pane;
    sourceWatcher_.reset();
    if (pane_ != nullptr) {
        layout_->removeWidget(pane_);
        pane_->deleteLater();
        pane_ = nullptr;
    }
    if (pane == EditorPane::source) {
        auto* editor = new MarkdownEditor;
        editor->onTextEdited = [this](const QString& text) { session_.setSourceText(text); };
        editor->onTypingEnded = [this] { session_.endSourceTyping(); };
        pane_ = editor;
        // The editor follows the session's source text and the current slide's line.
        sourceWatcher_ = std::make_unique<ui::ModelWatcher>(editor, [this, editor] {
            editor->setText(session_.sourceText());
            editor->setSelectedLine(session_.sourceSlideLine());
        });
        sourceWatcher_->refreshNow();
    } else if (const auto found = providers_.find(pane); found != providers_.end()) {
        pane_ = found->second->makePane(context_).release();
    }
    if (pane_ != nullptr) {
        layout_->addWidget(pane_, 1);
    }
}

void InspectorColumn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 6));
}

}  // namespace lumora
