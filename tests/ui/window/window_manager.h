// A real window manager (openbox) on the test's X display for as long as the object lives,
// with what a test reads of it and does through it: its stacking list and active window, and
// clicks and keys sent through the X server as a user's would be (xdotool). It is stopped
// and gone when the object is destroyed, so later tests on the display run without it.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

class QWindow;

namespace lumora::testing {

class WindowManager {
  public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once the window manager has taken the screen.
    bool isRunning() const { return running_; }

    // The client windows as the window manager stacks them, bottom to top.
    std::vector<std::uint32_t> stacking() const;
    // Where `window` stands in that list, 0 at the bottom; -1 when it is not listed.
    int stackingPosition(const QWindow& window) const;
    // The window the window manager says has the keyboard.
    std::uint32_t activeWindow() const;

    // A left click at a point of the screen, and a key by its X name ("Right", "Escape"),
    // each followed by a moment for the program to handle it.
    static void click(QPoint point);
    static void key(const QString& name);

  private:
    QTemporaryDir config_;
    QProcess process_;
    bool running_ = false;
};

}  // namespace lumora::testing
