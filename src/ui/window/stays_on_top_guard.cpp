#include "ui/window/stays_on_top_guard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace lumora {

StaysOnTopGuard::StaysOnTopGuard(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

bool StaysOnTopGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WinIdChange &&
        window_.internalWinId() != 0 && !raisePending_) {
        // The new native window is mapped after this event, on the way back to the event
        // loop; the raise has to come after that.
        raisePending_ = true;
        focused_ = QGuiApplication::focusWindow();
        QTimer::singleShot(0, this, [this] { raiseStaysOnTopWindows(); });
    }
    return QObject::eventFilter(watched, event);
}

void StaysOnTopGuard::raiseStaysOnTopWindows() {
    raisePending_ = false;
    const QWindow* own = window_.windowHandle();
    // Floating panels (the presenter notes) go up last: they stay above the show.
    for (const bool panels : {false, true}) {
        for (QWindow* other : QGuiApplication::topLevelWindows()) {
            if (other == own || !other->isVisible() ||
                !other->flags().testFlag(Qt::WindowStaysOnTopHint) ||
                ((other->flags() & Qt::WindowType_Mask) == Qt::Tool) != panels) {
                continue;
            }
            other->raise();
            if (other == focused_) {
                other->requestActivate();
            }
        }
    }
}

}  // namespace lumora
