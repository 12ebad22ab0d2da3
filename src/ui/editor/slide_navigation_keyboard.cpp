#include "ui/editor/slide_navigation_keyboard.h"

#include "deck/deck.h"
#include "document/session/document_session.h"
#include "ui/controls/parameter_knob.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lumora::ui {

SlideNavigationKeyboard::SlideNavigationKeyboard(QWidget* parent) : QWidget(parent) {
    // Never takes the mouse and never covers anything.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    updateMonitoring();
}

SlideNavigationKeyboard::~SlideNavigationKeyboard() {
    stopMonitoring();
}

bool SlideNavigationKeyboard::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        updateMonitoring();
    }
    return QWidget::event(event);
}

void SlideNavigationKeyboard::updateMonitoring() {
    // One filter at most: a move to another window first removes the previous one.
    stopMonitoring();
    if (parentWidget() != nullptr && qApp != nullptr) {
        qApp->installEventFilter(this);
        monitoring_ = true;
    }
}

void SlideNavigationKeyboard::stopMonitoring() {
    if (monitoring_ && qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
    monitoring_ = false;
}

bool SlideNavigationKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return handle(watched, static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool SlideNavigationKeyboard::focusWantsArrows(const QWidget* focus) const {
    if (focus == nullptr) {
        return false;
    }
    // Buttons and item views (the slide list) let the arrows through.
    if (qobject_cast<const QAbstractButton*>(focus) != nullptr ||
        qobject_cast<const QAbstractItemView*>(focus) != nullptr) {
        return false;
    }
    return qobject_cast<const QLineEdit*>(focus) != nullptr ||
           qobject_cast<const QTextEdit*>(focus) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
           qobject_cast<const QComboBox*>(focus) != nullptr ||
           qobject_cast<const QAbstractSlider*>(focus) != nullptr ||
           dynamic_cast<const ParameterKnob*>(focus) != nullptr ||
           focus->testAttribute(Qt::WA_InputMethodEnabled);
}

bool SlideNavigationKeyboard::handle(QObject* receiver, QKeyEvent* event) {
    QWidget* window = parentWidget() != nullptr ? this->window() : nullptr;
    if (window == nullptr || QApplication::activeWindow() != window) {
        return false;
    }
    const auto* target = qobject_cast<const QWidget*>(receiver);
    if (target == nullptr || target->window() != window) {
        return false;
    }
    for (const QDialog* sheet : window->findChildren<QDialog*>()) {
        if (sheet->isVisible() && sheet->windowModality() != Qt::NonModal) {
            return false;
        }
    }
    if (!isVisible() || width() <= 0 || height() <= 0 || visibleRegion().isEmpty()) {
        return false;
    }
    if (session_ == nullptr || session_->isPresenting() || session_->deck().slides.peek().empty()) {
        return false;
    }
    if (event->type() != QEvent::KeyPress ||
        (event->modifiers() &
         (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    if (focusWantsArrows(QApplication::focusWidget())) {
        return false;
    }
    int step = 0;
    if (event->key() == Qt::Key_Down) {
        step = 1;
    } else if (event->key() == Qt::Key_Up) {
        step = -1;
    } else {
        return false;
    }
    session_->select(session_->index() + step);
    if (onNavigate) {
        onNavigate();
    }
    return true;
}

}  // namespace lumora::ui
