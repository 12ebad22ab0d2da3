#include "ui/stage/presenter_notes_panel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace lumora {

namespace {

// A plain window that asked to stay on top, not a floating panel or a popup: the full-screen
// show.
bool isStaysOnTopWindow(const QObject* object) {
    if (!object->isWindowType()) {
        return false;
    }
    const Qt::WindowFlags flags = static_cast<const QWindow*>(object)->flags();
    return flags.testFlag(Qt::WindowStaysOnTopHint) && (flags & Qt::WindowType_Mask) == Qt::Window;
}

// The visible window that stays on top, if any: the running show.
QWindow* visibleShow() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && isStaysOnTopWindow(window)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

PresenterNotesPanelController::~PresenterNotesPanelController() {
    showOwner_.reset();
    if (panel_) {
        qApp->removeEventFilter(this);
        delete panel_.data();
    }
}

void PresenterNotesPanelController::show(std::unique_ptr<QWidget> content,
                                         std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    if (!panel_) {
        // A tool window that stays on top, so it remains visible over a running presentation.
        auto* panel = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        panel->setWindowTitle(QStringLiteral("Notas do apresentador"));
        panel->setMinimumSize(420, 220);
        panel->resize(520, 320);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), panel->size());
            frame.moveCenter(screen->availableGeometry().center());
            panel->move(frame.topLeft());
        }
        // Watches every window: a show that opens or takes the keyboard after the panel
        // would otherwise cover it.
        qApp->installEventFilter(this);
        panel->addActions(sharedActions_);
        panel_ = panel;
    }
    QLayout* layout = panel_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(content.release());
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    // Detached during a show: it belongs to the show at once.
    keepAboveShow();
}

void PresenterNotesPanelController::shareActions(const QList<QAction*>& actions) {
    sharedActions_ = actions;
    if (panel_) {
        panel_->addActions(actions);
    }
}

void PresenterNotesPanelController::close() {
    if (!panel_) {
        return;
    }
    isClosingProgrammatically_ = true;
    panel_->close();
    isClosingProgrammatically_ = false;
    forgetPanel();
}

bool PresenterNotesPanelController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::FocusIn || type == QEvent::Expose) && panel_ &&
        watched != panel_->windowHandle() && isStaysOnTopWindow(watched)) {
        raiseAboveShow();
    }
    if ((type == QEvent::Hide || type == QEvent::Close) && showOwner_ &&
        watched == showOwner_->owner()) {
        // The show ends: the panel goes back to its own place.
        showOwner_.reset();
    }
    if (event->type() == QEvent::Close && panel_ && watched == panel_.data()) {
        std::function<void()> action;
        if (!isClosingProgrammatically_) {
            action = std::move(onClose_);
        }
        forgetPanel();
        if (action) {
            action();
        }
    }
    return QObject::eventFilter(watched, event);
}

void PresenterNotesPanelController::raiseAboveShow() {
    if (raisePending_) {
        return;
    }
    raisePending_ = true;
    // A window is shown and raised after its show event: the panel goes up after that, and
    // without taking the keyboard from the show.
    QTimer::singleShot(0, this, [this] {
        raisePending_ = false;
        keepAboveShow();
        if (panel_ && panel_->isVisible()) {
            panel_->raise();
        }
    });
}

void PresenterNotesPanelController::keepAboveShow() {
    QWindow* show = visibleShow();
    QWindow* own = panel_ ? panel_->windowHandle() : nullptr;
    if (show == nullptr || own == nullptr || !panel_->isVisible()) {
        showOwner_.reset();
        return;
    }
    if (showOwner_ && showOwner_->owner() == show) {
        // Said again each time the show is drawn or takes the keyboard: a window manager that
        // had not yet taken the show in at its first declaration reads it now.
        showOwner_->renew();
        return;
    }
    showOwner_.reset();
    showOwner_ = std::make_unique<WindowOwner>(*own, *show);
}

void PresenterNotesPanelController::forgetPanel() {
    showOwner_.reset();
    if (panel_) {
        qApp->removeEventFilter(this);
        // Deleted later: the panel may still be inside its own close handling.
        panel_->deleteLater();
    }
    panel_ = nullptr;
    onClose_ = nullptr;
}

}  // namespace lumora
