#include "export/export_task.h"

#include <chrono>

namespace lumora {

ExportTask::ExportTask() : context_(std::make_unique<QObject>()) {}

ExportTask::~ExportTask() {
    cancelAndWait();
}

void ExportTask::cancel() {
    cancellation_.cancel();
}

void ExportTask::wait() {
    if (running_.valid()) {
        running_.wait();
    }
}

bool ExportTask::isRunning() const {
    return running_.valid() &&
           running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void ExportTask::cancelAndWait() {
    ++generation_;
    cancellation_.cancel();
    wait();  // the work checks its token per page or frame and ends soon
    cancellation_ = CancellationSource();
}

void ExportTask::start(Work work) {
    cancelAndWait();
    const std::uint64_t generation = generation_;
    QObject* context = context_.get();
    const Publish publish = [this, context, generation](std::function<void()> change) {
        QMetaObject::invokeMethod(
            context,
            [this, generation, change = std::move(change)] {
                if (generation == generation_) {
                    change();
                }
            },
            Qt::QueuedConnection);
    };
    running_ = std::async(
        std::launch::async,
        [work = std::move(work), token = cancellation_.token(), publish] { work(token, publish); });
}

}  // namespace lumora
