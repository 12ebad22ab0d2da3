// One piece of background work of the creation workspace, run as a chain of steps on the
// main thread: each step either runs a blocking call on the shared pool or waits on the
// monotonic clock, and continues on the main thread with the outcome. Answers reach the
// main thread through the workspace's context object, so none arrives once the workspace
// is gone: the work then simply never continues.
//
// Cancelling the task cancels its token, the pool call under way (a service call aborts its
// exchange) and a wait in progress (which ends at once, reporting the cancellation). The
// steps check the token themselves; the task counts as ended when its owner calls finish().
#pragma once

#include "platform/cancellation.h"
#include "platform/pool_job.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace lumora {

class AIWorkspaceTask {
  public:
    // `context` outlives every answer this task delivers.
    explicit AIWorkspaceTask(QObject* context) : context_(context) {}
    AIWorkspaceTask(const AIWorkspaceTask&) = delete;
    AIWorkspaceTask& operator=(const AIWorkspaceTask&) = delete;

    CancellationToken token() const { return source_.token(); }
    bool isCancelled() const { return source_.isCancelled(); }
    // Throws CancellationError once cancelled.
    void checkCancellation() const { source_.token().check(); }

    // Asks the work to stop: the token, the running pool call and a wait in progress.
    void cancel();

    bool isFinished() const { return finished_; }
    // Marks the task ended and runs the callbacks waiting for it, in the order given.
    void finish();
    // Runs `callback` on the main thread once the task has ended (at once when it has).
    void whenFinished(std::function<void()> callback);

    // Runs `work` on the pool, then `then` on the main thread with its outcome. Returns the
    // pool job's handle; cancelling this task cancels it too.
    template <typename T>
    std::shared_ptr<PoolJob> run(std::function<T(const CancellationToken&)> work,
                                 std::function<void(PoolOutcome<T>)> then) {
        auto job = startPoolJob<T>(context_, std::move(work), std::move(then));
        job_ = job;
        if (isCancelled()) {
            job->cancel();
        }
        return job;
    }

    // Waits `interval` on the monotonic clock without tolerance, then calls `then` with
    // whether the wait ended because the task was cancelled (a cancelled task does not
    // wait at all).
    void wait(std::chrono::milliseconds interval, std::function<void(bool cancelled)> then);

  private:
    QObject* context_;
    CancellationSource source_;
    std::weak_ptr<PoolJob> job_;
    std::unique_ptr<QTimer> timer_;
    std::function<void(bool)> afterWait_;
    bool finished_ = false;
    std::vector<std::function<void()>> waiters_;
};

}  // namespace lumora
