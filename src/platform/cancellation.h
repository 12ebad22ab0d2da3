// Cancellation of long work: the owner keeps a CancellationSource and hands tokens to the
// work, which checks them per page, frame or row.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace lumora {

class CancellationError : public std::runtime_error {
public:
    CancellationError() : std::runtime_error("Operação cancelada.") {}
};

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    bool isCancelled() const { return flag_ && flag_->load(std::memory_order_relaxed); }
    // Throws CancellationError once cancelled.
    void check() const {
        if (isCancelled()) {
            throw CancellationError();
        }
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    CancellationToken token() const { return CancellationToken(flag_); }
    void cancel() { flag_->store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return flag_->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace lumora
