#include "ui/stage/presenter_notes_panel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace lumora {

namespace {

// A window that asked to stay on top and is not itself a floating panel: the full-screen show.
bool isStaysOnTopWindow(const QObject* object) {
    if (!object->isWindowType()) {
        return false;
    }
    const Qt::WindowFlags flags = static_cast<const QWindow*>(object)->flags();
    return flags.testFlag(Qt::WindowStaysOnTopHint) && (flags & Qt::WindowType_Mask) != Qt::Tool;
}

}  // namespace

PresenterNotesPanelController::~PresenterNotesPanelController() {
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
    if ((event->type() == QEvent::Show || event->type() == QEvent::FocusIn) && panel_ &&
        watched != panel_->windowHandle() && isStaysOnTopWindow(watched)) {
        raiseAboveShow();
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
        if (panel_ && panel_->isVisible()) {
            panel_->raise();
        }
    });
}

void PresenterNotesPanelController::forgetPanel() {
    if (panel_) {
        qApp->removeEventFilter(this);
        // Deleted later: the panel may still be inside its own close handling.
        panel_->deleteLater();
    }
    panel_ = nullptr;
    onClose_ = nullptr;
}

}  // namespace lumora
