#include "ui/assistant/assistant_message_field.h"

#include "ui/controls/control_style.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

// Space above and below the text.
constexpr int kTextInset = 4;
// Room around the frame's rounded rectangle for its glow.
constexpr int kGlowMargin = 4;
constexpr double kCornerRadius = 14;

}  // namespace

AssistantMessageField::AssistantMessageField(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setBackgroundVisible(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setViewportMargins(0, kTextInset, 0, kTextInset);
    document()->setDocumentMargin(0);
    setAccessibleName(QStringLiteral("Mensagem ao assistente"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        if (!settingText_ && onEdited) {
            onEdited(toPlainText());
        }
    });
    fitHeight();
}

void AssistantMessageField::setQuestion(const QString& text) {
    if (text == toPlainText()) {
        return;
    }
    settingText_ = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    settingText_ = false;
}

int AssistantMessageField::heightFor(int lines) const {
    return lines * fontMetrics().lineSpacing() + 2 * kTextInset + 2;
}

void AssistantMessageField::fitHeight() {
    // Visual lines, wrapped ones included, once the layout knows the width.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines += std::max(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
    }
    const int shown = std::clamp(lines, 1, maximumLines);
    const int height = heightFor(shown);
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize AssistantMessageField::sizeHint() const {
    return {200, height()};
}

QSize AssistantMessageField::minimumSizeHint() const {
    return {40, heightFor(1)};
}

void AssistantMessageField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers().testFlag(Qt::AltModifier)) {
            insertPlainText(QStringLiteral("\n"));
        } else if (onSubmit) {
            onSubmit();
        }
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    // A width change of the wrapped text shows only after the layout ran.
    fitHeight();
}

void AssistantMessageField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (onFocusChanged) {
        onFocusChanged(true);
    }
}

void AssistantMessageField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (onFocusChanged) {
        onFocusChanged(false);
    }
}

AssistantMessageFrame::AssistantMessageFrame(AssistantMessageField* field, QWidget* parent)
    : QWidget(parent), field_(field), fade_(std::make_unique<QVariantAnimation>()) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(kGlowMargin + 12, kGlowMargin + 6, kGlowMargin + 6, kGlowMargin + 6);
    row_->setSpacing(8);
    row_->addWidget(field_, 1, Qt::AlignBottom);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fade_->setDuration(150);
    fade_->setEasingCurve(easeOut());
    connect(fade_.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        lit_ = value.toDouble();
        update();
    });
}

AssistantMessageFrame::~AssistantMessageFrame() = default;

void AssistantMessageFrame::addButton(QWidget* button) {
    row_->addWidget(button, 0, Qt::AlignBottom);
}

void AssistantMessageFrame::setAccent(const QColor& accent) {
    if (accent_ != accent) {
        accent_ = accent;
        update();
    }
}

void AssistantMessageFrame::setComposing(bool composing) {
    if (composing_ == composing) {
        return;
    }
    composing_ = composing;
    fade_->stop();
    fade_->setStartValue(lit_);
    fade_->setEndValue(composing ? 1.0 : 0.0);
    fade_->start();
}

void AssistantMessageFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame =
        QRectF(rect()).adjusted(kGlowMargin, kGlowMargin, -kGlowMargin, -kGlowMargin);
    QPainterPath shape;
    shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    // The glow: the accent at 25 %, fading outwards over the margin.
    if (lit_ > 0) {
        for (int ring = kGlowMargin; ring >= 1; --ring) {
            const double strength = 0.25 * lit_ * (1.0 - double(ring) / (kGlowMargin + 1));
            painter.setPen(QPen(withOpacity(accent_, strength * 0.6), ring * 2.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shape);
        }
    }
    // The window's background at 55 %.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(palette().color(QPalette::Window), 0.55));
    painter.drawPath(shape);
    // The edge, drawn inside the shape.
    const QColor resting = separatorColor(this);
    const QColor lit = withOpacity(accent_, 0.8);
    const double width = 0.5 + (1.2 - 0.5) * lit_;
    QColor edge;
    edge.setRgbF(resting.redF() + (lit.redF() - resting.redF()) * lit_,
                 resting.greenF() + (lit.greenF() - resting.greenF()) * lit_,
                 resting.blueF() + (lit.blueF() - resting.blueF()) * lit_,
                 resting.alphaF() + (lit.alphaF() - resting.alphaF()) * lit_);
    const QRectF inner = frame.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(edge, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, kCornerRadius - width / 2, kCornerRadius - width / 2);
}

void AssistantMessageFrame::mousePressEvent(QMouseEvent* event) {
    field_->setFocus(Qt::MouseFocusReason);
    event->accept();
}

}  // namespace lumora::ui
