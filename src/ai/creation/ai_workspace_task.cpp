#include "ai/creation/ai_workspace_task.h"

#include <utility>

namespace lumora {

namespace {

// Runs `call` on the next turn of the main thread's event loop, while `context` lives.
void post(QObject* context, std::function<void()> call) {
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

}  // namespace

void AIWorkspaceTask::cancel() {
    source_.cancel();
    if (auto job = job_.lock()) {
        job->cancel();
    }
    if (timer_ && timer_->isActive()) {
        timer_->stop();
        post(context_, [then = std::exchange(afterWait_, {})] { then(true); });
    }
}

void AIWorkspaceTask::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    for (auto& waiter : std::exchange(waiters_, {})) {
        waiter();
    }
}

void AIWorkspaceTask::whenFinished(std::function<void()> callback) {
    if (finished_) {
        callback();
        return;
    }
    waiters_.push_back(std::move(callback));
}

void AIWorkspaceTask::wait(std::chrono::milliseconds interval,
                           std::function<void(bool cancelled)> then) {
    if (isCancelled()) {
        post(context_, [then = std::move(then)] { then(true); });
        return;
    }
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_.get(), &QTimer::timeout, context_, [this] {
            if (auto next = std::exchange(afterWait_, {})) {
                next(false);
            }
        });
    }
    afterWait_ = std::move(then);
    timer_->start(interval);
}

}  // namespace lumora
