// The floating panel of the presenter notes: one per document window, made on first use,
// kept above a running presentation: while another window that stays on top (the show) is
// visible, the panel is declared to the window manager as belonging to it, which keeps it
// above the show in the show's own layer, raised with it, without taking its keyboard; and
// whenever the show appears, is drawn or takes the keyboard, the panel is raised over it
// again (where no window manager stacks the windows). Tells a close by the user (which runs
// the close action once) from a close by code (which runs none).
#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/window_owner.h"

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
    // Actions of the document window whose shortcuts also work while the panel has the
    // keyboard (starting the show right after the notes were detached).
    void shareActions(const QList<QAction*>& actions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void forgetPanel();
    void raiseAboveShow();
    void keepAboveShow();

    QPointer<QWidget> panel_;
    // The panel's declaration as belonging to the show, while a show is visible.
    std::unique_ptr<WindowOwner> showOwner_;
    QList<QAction*> sharedActions_;
    std::function<void()> onClose_;
    bool isClosingProgrammatically_ = false;
    bool raisePending_ = false;
};

}  // namespace lumora
