// Keeps a pane current: runs its refresh while recording every tracked model value it
// reads, and runs it again (queued, on the pane's thread) after any of them changes.
#pragma once

#include "platform/observation.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace lumora::ui {

class ModelWatcher {
  public:
    // `context` owns the watcher; the queued refresh never runs after it is gone.
    ModelWatcher(QObject* context, std::function<void()> refresh);
    ModelWatcher(const ModelWatcher&) = delete;
    ModelWatcher& operator=(const ModelWatcher&) = delete;
    ~ModelWatcher();

    // Refreshes now and watches what the refresh read.
    void refreshNow();
    // Queues a refresh, as a change of a watched value does (a pane that watches some of
    // its values on its own calls it when one of them changes).
    void refreshSoon();

  private:
    QPointer<QObject> context_;
    std::function<void()> refresh_;
    ObservationHandle handle_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool queued_ = false;
};

}  // namespace lumora::ui
