#include "ui/creation/creation_style.h"

#include "ui/controls/control_style.h"
#include "ui/window/symbol_icons.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lumora::ui {

QFont creationFont(CreationText role, QFont::Weight weight) {
    QFont font = QApplication::font();
    int size = 13;
    switch (role) {
        case CreationText::title2:
            size = 17;
            break;
        case CreationText::title3:
            size = 15;
            break;
        case CreationText::headline:
            size = 13;
            weight = QFont::DemiBold;
            break;
        case CreationText::body:
            size = 13;
            break;
        case CreationText::callout:
            size = 12;
            break;
        case CreationText::caption:
            size = 10;
            break;
    }
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

QColor creationAccent() {
    return QApplication::palette().color(QPalette::Highlight);
}

QLabel* makeText(const QString& text, CreationText role, QFont::Weight weight, const QColor& color,
                 QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(creationFont(role, weight));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // A long word (an address, a run of symbols) must not widen the column: the label takes
    // the width it is given and wraps in it.
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.isValid() ? color : primaryText(parent));
    label->setPalette(palette);
    return label;
}

QLabel* makeLine(const QString& text, CreationText role, QFont::Weight weight, const QColor& color,
                 QWidget* parent) {
    QLabel* label = makeText(text, role, weight, color, parent);
    label->setWordWrap(false);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

RoundedPanel::RoundedPanel(double fillOpacity, bool outlined, QWidget* parent)
    : QWidget(parent), fillOpacity_(fillOpacity), outlined_(outlined) {}

void RoundedPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath path;
    path.addRoundedRect(area, 8, 8);
    painter.fillPath(path, withOpacity(quaternaryText(this), fillOpacity_ * 2.5));
    if (outlined_) {
        painter.setPen(QPen(separatorColor(this), 0.5));
        painter.drawPath(path);
    }
}

RoundedPanel* makePanelEditor(int height, int padding, const QString& accessibleName,
                              QPlainTextEdit** editor, QWidget* parent) {
    auto* panel = new RoundedPanel(0.3, true, parent);
    panel->setFixedHeight(height);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(padding, padding, padding, padding);
    auto* edit = new QPlainTextEdit(panel);
    edit->setFont(creationFont(CreationText::body));
    edit->setFrameShape(QFrame::NoFrame);
    // The panel is the background: the editor's own is hidden.
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    edit->viewport()->setAutoFillBackground(false);
    edit->setAccessibleName(accessibleName);
    edit->setTabChangesFocus(true);
    layout->addWidget(edit);
    *editor = edit;
    return panel;
}

void showEditorText(QPlainTextEdit* editor, const QString& text) {
    if (editor->toPlainText() != text) {
        editor->setPlainText(text);
        editor->moveCursor(QTextCursor::End);
    }
}

void showFieldText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

}  // namespace lumora::ui
