#include "gpu/pixel_readback.h"

#include "gpu/gpu_context.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstring>

namespace lumora {

PixelReadback::PixelReadback(std::shared_ptr<GpuContext> context, int slots)
    : context_(std::move(context)), slots_(static_cast<size_t>(std::max(slots, 1))) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    auto& gl = context_->gl();
    gl.glGenFramebuffers(1, &framebuffer_);
    for (Slot& slot : slots_) {
        gl.glGenBuffers(1, &slot.buffer);
    }
}

PixelReadback::~PixelReadback() {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    auto& gl = context_->gl();
    for (Slot& slot : slots_) {
        if (slot.fence != nullptr) {
            gl.glDeleteSync(static_cast<GLsync>(slot.fence));
        }
        gl.glDeleteBuffers(1, &slot.buffer);
    }
    gl.glDeleteFramebuffers(1, &framebuffer_);
}

bool PixelReadback::start(int index, const GpuTexture& texture) {
    if (index < 0 || index >= slots() || texture.format() != TextureFormat::rgba8) {
        return false;
    }
    ContextScope scope(*context_);
    if (!scope.isCurrent() || framebuffer_ == 0) {
        return false;
    }
    auto& gl = context_->gl();
    Slot& slot = slots_[static_cast<size_t>(index)];
    const long long bytes = 4LL * texture.width() * texture.height();
    gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    if (bytes > slot.capacity) {
        gl.glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr,
                        GL_STREAM_READ);
        slot.capacity = bytes;
    }
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                              texture.id(), 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.glReadPixels(0, 0, texture.width(), texture.height(), GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (slot.fence != nullptr) {
        gl.glDeleteSync(static_cast<GLsync>(slot.fence));
    }
    slot.fence = gl.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sent now, so the GPU works on it while the caller draws the next frame.
    gl.glFlush();
    slot.size = texture.size();
    return true;
}

QImage PixelReadback::finish(int index) {
    if (index < 0 || index >= slots()) {
        return {};
    }
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (slot.fence == nullptr || slot.size.isEmpty()) {
        return {};
    }
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return {};
    }
    auto& gl = context_->gl();
    gl.glClientWaitSync(static_cast<GLsync>(slot.fence), GL_SYNC_FLUSH_COMMANDS_BIT,
                        GL_TIMEOUT_IGNORED);
    gl.glDeleteSync(static_cast<GLsync>(slot.fence));
    slot.fence = nullptr;
    QImage image(slot.size, QImage::Format_RGB32);
    const qsizetype row = 4LL * slot.size.width();
    gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    const void* mapped =
        gl.glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, row * slot.size.height(), GL_MAP_READ_BIT);
    if (mapped == nullptr) {
        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        return {};
    }
    const auto* bytes = static_cast<const uchar*>(mapped);
    for (int y = 0; y < slot.size.height(); ++y) {
        std::memcpy(image.scanLine(y), bytes + row * y, static_cast<size_t>(row));
    }
    gl.glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return image;
}

}  // namespace lumora
