// One export running on a worker thread at a time. Starting a new run first cancels the
// running one and waits for it to end, so two runs never write at once; what a superseded
// run publishes is dropped. Results reach the owner's thread through `publish`.
#pragma once

#include "platform/cancellation.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>

namespace lumora {

class ExportTask {
  public:
    // Runs `change` on the owner's thread, unless a newer run started meanwhile.
    using Publish = std::function<void(std::function<void()> change)>;
    using Work = std::function<void(const CancellationToken& cancellation, const Publish& publish)>;

    ExportTask();
    ~ExportTask();  // cancels the running work and waits for it
    ExportTask(const ExportTask&) = delete;
    ExportTask& operator=(const ExportTask&) = delete;

    // Cancels and awaits the running work, then starts `work` on a worker thread.
    void start(Work work);
    // Asks the running work to stop; it ends at its next check.
    void cancel();
    // Cancels the running work and waits until it has ended; it publishes nothing more.
    void cancelAndWait();
    // Waits for the running work to end (tests and shutdown).
    void wait();
    bool isRunning() const;

  private:
    CancellationSource cancellation_;
    std::future<void> running_;
    std::uint64_t generation_ = 0;
    std::unique_ptr<QObject> context_;
};

}  // namespace lumora
