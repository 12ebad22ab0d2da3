// Up and Down move between slides in the document window while nothing else wants the
// arrows: an invisible widget that, while it sits in a window, filters the application's
// key presses. It acts only when its window is the active one and holds the event, no
// window-modal sheet is open over it, it is shown with a non-empty size, no presentation
// runs, the deck has slides, no Shift, Control, Alt or Meta is held (the keypad flag the
// arrows carry is ignored) and the focused widget is no text input, combo box, slider,
// knob or other control that uses arrows (buttons and item views such as the slide list
// let them through). It then selects the neighbour slide (the session clamps at the ends),
// calls `onNavigate` and consumes the key.
#pragma once

#include <QWidget>

#include <functional>

class QKeyEvent;

namespace lumora {

class DocumentSession;

namespace ui {

class SlideNavigationKeyboard : public QWidget {
  public:
    explicit SlideNavigationKeyboard(QWidget* parent = nullptr);
    ~SlideNavigationKeyboard() override;

    // The session (not owned; clear it before the session goes) and the follow-up action.
    void setSession(DocumentSession* session) { session_ = session; }
    std::function<void()> onNavigate;

    // Whether the application filter is installed (only while the widget is in a window).
    bool isMonitoring() const { return monitoring_; }
    // Decides one key press delivered to `receiver`: true when it was consumed.
    bool handle(QObject* receiver, QKeyEvent* event);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateMonitoring();
    void stopMonitoring();
    bool focusWantsArrows(const QWidget* focus) const;

    DocumentSession* session_ = nullptr;
    bool monitoring_ = false;
};

}  // namespace ui
}  // namespace lumora
