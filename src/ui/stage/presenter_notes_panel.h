// The floating panel of the presenter notes: one per document window, made on first use,
// kept above a running presentation: whenever another window that stays on top (the show)
// appears or takes the keyboard, the panel is raised over it again. Tells a close by the user
// (which runs the close action once) from a close by code (which runs none).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumora {

class PresenterNotesPanelController : public QObject {
  public:
    PresenterNotesPanelController() = default;
    ~PresenterNotesPanelController() override;

    // Shows `content` in the panel (made at 520 × 320, centred, on first use) and replaces
    // the close action; the previous action is dropped uncalled.
    void show(std::unique_ptr<QWidget> content, std::function<void()> onClose);
    // Closes the panel without running the close action.
    void close();

    QWidget* panel() const { return panel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void forgetPanel();
    void raiseAboveShow();

    QPointer<QWidget> panel_;
    std::function<void()> onClose_;
    bool isClosingProgrammatically_ = false;
    bool raisePending_ = false;
};

}  // namespace lumora
