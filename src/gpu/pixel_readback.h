// Reads colour textures back to memory through pixel buffer objects, a few at a time: `start`
// queues the copy of a finished-or-not drawing into a buffer of its own and returns at once,
// `finish` waits for that copy and hands the pixels over. Drawing the next frame therefore
// overlaps reading the last one, where a plain read-back stalls until the GPU is idle.
// Belongs to the thread and context of the renderer it was made from.
#pragma once

#include "gpu/gpu_texture.h"

#include <QImage>

#include <memory>
#include <vector>

namespace lumora {

class GpuContext;

class PixelReadback {
  public:
    // `slots` buffers, each able to hold one texture of any size up to what it last held.
    PixelReadback(std::shared_ptr<GpuContext> context, int slots);
    ~PixelReadback();
    PixelReadback(const PixelReadback&) = delete;
    PixelReadback& operator=(const PixelReadback&) = delete;

    int slots() const { return static_cast<int>(slots_.size()); }
    // Queues the copy of `texture` (rgba8) into buffer `slot`; false when it cannot be.
    bool start(int slot, const GpuTexture& texture);
    // The pixels of buffer `slot`, upright, as RGB32 (bytes B, G, R, A); waits for the copy.
    // Null when nothing was started there or the buffer cannot be read.
    QImage finish(int slot);

  private:
    struct Slot {
        unsigned buffer = 0;
        long long capacity = 0;
        void* fence = nullptr;
        QSize size;
    };
    std::shared_ptr<GpuContext> context_;
    unsigned framebuffer_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace lumora
