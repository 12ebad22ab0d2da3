#include "gpu/frame_presentation.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace lumora {

void presentFrame(CRTRenderer& renderer, TexturePtr& target, const FrameInput& frame, QSize size,
                  unsigned readFramebuffer, unsigned destination) {
    if (!target || target->size() != size) {
        target = renderer.makeTarget(size);
    }
    if (!target) {
        return;
    }
    const GpuFence fence = renderer.renderFrame(frame, *target);
    fence.waitInCurrentContext();
    auto* gl = QOpenGLContext::currentContext()->extraFunctions();
    // Texture rows run top-down, a framebuffer's bottom-up: the copy flips them.
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               target->id(), 0);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    gl->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, size.height(), size.width(), 0,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace lumora
