// Work that must not block the main thread: it runs on the shared pool with its own
// cancellation token and answers on the main thread, through a watcher owned by a context
// object, so no answer arrives once the context is gone. The work sees only what it was
// given by value.
#pragma once

#include "platform/cancellation.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lumora {

// What a job ended with: its value, or the exception it threw.
template <typename T>
struct PoolOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

// The handle of a running job: cancelling it cancels the token the work checks. The job's
// answer still comes; the owner decides what a cancelled answer means.
class PoolJob {
  public:
    void cancel() { source_.cancel(); }
    bool isCancelled() const { return source_.isCancelled(); }
    CancellationToken token() const { return source_.token(); }

  private:
    CancellationSource source_;
};

template <typename T>
std::shared_ptr<PoolJob> startPoolJob(QObject* context,
                                      std::function<T(const CancellationToken&)> work,
                                      std::function<void(PoolOutcome<T>)> done) {
    auto job = std::make_shared<PoolJob>();
    auto* watcher = new QFutureWatcher<PoolOutcome<T>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    auto promise = std::make_shared<QPromise<PoolOutcome<T>>>();
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, token = job->token(), work = std::move(work)] {
        PoolOutcome<T> outcome;
        try {
            outcome.value = work(token);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    return job;
}

// Whether the failure is a cancellation; false for no failure.
bool isCancellation(const std::exception_ptr& error);

}  // namespace lumora
