// Declares a floating panel to the window manager as belonging to another top-level window
// (the full-screen show), for as long as the declaration lives. A window manager stacks such
// a panel above its owner, in the owner's layer (above other windows that stay on top, even
// while the owner fills the screen and has the keyboard), and raises it with the owner; the
// panel does not take the keyboard by it. On X11 this is the panel's WM_TRANSIENT_FOR; on other
// platforms nothing happens. Main thread only.
#pragma once

#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <optional>

namespace lumora {

class WindowOwner {
  public:
    // Declares `panel` as belonging to `owner`. Both must have their native windows.
    WindowOwner(QWindow& panel, QWindow& owner);
    // Gives the panel back the declaration it had before.
    ~WindowOwner();
    WindowOwner(const WindowOwner&) = delete;
    WindowOwner& operator=(const WindowOwner&) = delete;

    QWindow* owner() const { return owner_; }
    // Declares it again: a window manager that had not yet taken the owner in when the
    // declaration came reads it now.
    void renew();

  private:
    QPointer<QWindow> panel_;
    QPointer<QWindow> owner_;
    // The panel's declaration before this one; none when it had none.
    std::optional<std::uint32_t> previous_;
};

}  // namespace lumora
