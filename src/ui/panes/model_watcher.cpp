#include "ui/panes/model_watcher.h"

namespace lumora::ui {

ModelWatcher::ModelWatcher(QObject* context, std::function<void()> refresh)
    : context_(context), refresh_(std::move(refresh)) {}

ModelWatcher::~ModelWatcher() {
    *alive_ = false;
    handle_.cancel();
}

void ModelWatcher::refreshNow() {
    queued_ = false;
    handle_ = observeOnce(refresh_, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (const auto living = alive.lock(); living && *living) {
            refreshSoon();
        }
    });
}

void ModelWatcher::refreshSoon() {
    if (context_.isNull() || queued_) {
        return;
    }
    queued_ = true;
    QMetaObject::invokeMethod(
        context_.data(),
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (const auto still = alive.lock(); still && *still) {
                refreshNow();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace lumora::ui
