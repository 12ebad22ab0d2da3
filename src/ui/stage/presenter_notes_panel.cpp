#include "ui/stage/presenter_notes_panel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace lumora {

PresenterNotesPanelController::~PresenterNotesPanelController() {
    if (panel_) {
        panel_->removeEventFilter(this);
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
        panel->installEventFilter(this);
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

void PresenterNotesPanelController::forgetPanel() {
    if (panel_) {
        panel_->removeEventFilter(this);
        // Deleted later: the panel may still be inside its own close handling.
        panel_->deleteLater();
    }
    panel_ = nullptr;
    onClose_ = nullptr;
}

}  // namespace lumora
