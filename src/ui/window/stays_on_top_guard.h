// Keeps the windows that asked to stay on top (the full-screen show) above a document window
// that Qt makes anew. A window that gains its first OpenGL view is destroyed and created
// again, and a new window maps above every other one; where no window manager honours the
// stays-on-top hint, the editor would then cover a running show. Floating panels that stay on
// top (the presenter notes) are raised after the others, so they stay above the show. Main
// thread only.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace lumora {

class StaysOnTopGuard final : public QObject {
  public:
    // Watches `window`, a top-level widget, and is owned by it.
    explicit StaysOnTopGuard(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void raiseStaysOnTopWindows();

    QWidget& window_;
    // The window that had the keyboard when the new native window appeared: it keeps it.
    QPointer<QWindow> focused_;
    bool raisePending_ = false;
};

}  // namespace lumora
