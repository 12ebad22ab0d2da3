#include "ui/editor/form_widgets.h"

#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/controls/parameter_knob.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>

namespace lumora::ui {

QWidget* makeGroup(const QString& heading, int spacing, QVBoxLayout** layout, QWidget* parent) {
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    if (!heading.isEmpty()) {
        column->addWidget(makeHeading(heading, group));
    }
    *layout = column;
    return group;
}

FormMenuButton::FormMenuButton(const QString& text, const QColor& accent, bool dashed,
                               QWidget* parent)
    : QPushButton(text, parent), accent_(accent), dashed_(dashed) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FormMenuButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 32, metrics.height() + 14};
}

void FormMenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, 9, 9);
    painter.fillPath(path, withOpacity(palette().color(QPalette::Button), 0.4));
    QPen pen(withOpacity(separatorColor(this), dashed_ ? 0.5 : 0.5), 1);
    if (dashed_) {
        pen.setDashPattern({4, 3});
    }
    painter.setPen(pen);
    painter.drawPath(path);
    painter.setPen(isEnabled() ? accent_ : withOpacity(accent_, 0.4));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("⊕  ") + text());
}

void showModelText(QLineEdit* field, const QString& text) {
    if (field != nullptr && !field->hasFocus() && field->text() != text) {
        field->setText(text);
    }
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
            delete item;
        } else if (QLayout* nested = item->layout()) {
            clearLayout(nested);
            delete nested;
        } else {
            delete item;
        }
    }
}

QFrame* makeDivider(Qt::Orientation orientation, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, separatorColor(parent));
    line->setPalette(palette);
    return line;
}

QPushButton* makeCaptionButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(captionFont(TextStyle::caption));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void holdCommitsWhileDragging(ParameterKnob* knob, DocumentSession& session) {
    // Whether this knob holds the session now: a knob removed mid-drag lets it go.
    auto holding = std::make_shared<bool>(false);
    knob->onDragStarted = [holding, &session] {
        if (!*holding) {
            *holding = true;
            session.beginGesture(QStringLiteral("Editar apresentação"));
        }
    };
    knob->onDragEnded = [holding, &session] {
        if (*holding) {
            *holding = false;
            session.endGesture();
        }
    };
    QObject::connect(knob, &QObject::destroyed, [holding, &session] {
        if (*holding) {
            *holding = false;
            session.endGesture();
        }
    });
}

}  // namespace lumora::ui
