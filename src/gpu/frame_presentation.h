// How a view puts a renderer frame on screen: the frame is drawn into a texture the view
// keeps, the view's context waits for it, and it is copied upright into the view's
// framebuffer.
#pragma once

#include <QSize>

#include "gpu/crt_renderer.h"

namespace lumora {

// Draws `frame` into `target` (made again when missing or of another size than `size`) and
// copies it into `destination`, a framebuffer of the current context, through
// `readFramebuffer`, a framebuffer object of that context. Nothing is copied when the
// target cannot be made.
void presentFrame(CRTRenderer& renderer, TexturePtr& target, const FrameInput& frame, QSize size,
                  unsigned readFramebuffer, unsigned destination);

}  // namespace lumora
