// A point in a context's command stream that another context of the share group waits for
// before it samples what was drawn up to there.
#pragma once

#include <memory>

namespace lumora {

class GpuContext;

class GpuFence {
  public:
    GpuFence() = default;
    // Inserts a fence into the current context (which must be `context`) and flushes it, so
    // that other contexts can wait on it.
    static GpuFence insert(const std::shared_ptr<GpuContext>& context);
    ~GpuFence();
    GpuFence(GpuFence&& other) noexcept;
    GpuFence& operator=(GpuFence&& other) noexcept;
    GpuFence(const GpuFence&) = delete;
    GpuFence& operator=(const GpuFence&) = delete;

    bool isValid() const { return sync_ != nullptr; }
    // Makes the context current on this thread wait (on the GPU) for the fence; nothing
    // when the fence is empty.
    void waitInCurrentContext() const;
    // Blocks the calling thread until the fence is reached.
    void waitForCompletion() const;

  private:
    void release();
    std::shared_ptr<GpuContext> context_;
    void* sync_ = nullptr;
};

}  // namespace lumora
