#include "gpu/gpu_fence.h"

#include "gpu/gpu_context.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions_3_3_Core>

#include <utility>

namespace lumora {

GpuFence GpuFence::insert(const std::shared_ptr<GpuContext>& context) {
    GpuFence fence;
    fence.context_ = context;
    fence.sync_ = context->gl().glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    context->gl().glFlush();
    return fence;
}

GpuFence::~GpuFence() {
    release();
}

GpuFence::GpuFence(GpuFence&& other) noexcept
    : context_(std::move(other.context_)), sync_(std::exchange(other.sync_, nullptr)) {}

GpuFence& GpuFence::operator=(GpuFence&& other) noexcept {
    if (this != &other) {
        release();
        context_ = std::move(other.context_);
        sync_ = std::exchange(other.sync_, nullptr);
    }
    return *this;
}

void GpuFence::release() {
    if (sync_ == nullptr || !context_) {
        return;
    }
    ContextScope scope(*context_);
    if (scope.isCurrent()) {
        context_->gl().glDeleteSync(static_cast<GLsync>(sync_));
    }
    sync_ = nullptr;
}

void GpuFence::waitInCurrentContext() const {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (sync_ == nullptr || current == nullptr) {
        return;
    }
    current->extraFunctions()->glWaitSync(static_cast<GLsync>(sync_), 0, GL_TIMEOUT_IGNORED);
}

void GpuFence::waitForCompletion() const {
    if (sync_ == nullptr || !context_) {
        return;
    }
    ContextScope scope(*context_);
    if (scope.isCurrent()) {
        context_->gl().glClientWaitSync(static_cast<GLsync>(sync_), GL_SYNC_FLUSH_COMMANDS_BIT,
                                        GLuint64(10'000'000'000));
    }
}

}  // namespace lumora
