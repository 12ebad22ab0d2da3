// The PDF export's screen effect drawn by the GPU renderer: each page image through the chain
// and the bezel as a still. A renderer's OpenGL context must be used and released on the
// thread that made it, and the export draws its pages on worker threads that later exports
// replace: so each thread keeps its own renderer, released when that thread ends.
#pragma once

#include "export/still_effect_rendering.h"
#include "gpu/crt_renderer.h"

namespace lumora {

class GpuStillEffect final : public StillEffectRendering {
  public:
    // Makes the calling thread's renderer; throws CRTRendererError when it cannot.
    explicit GpuStillEffect(RendererOptions options = {});

    // The factory the export service uses by default.
    static StillEffectFactory factory(RendererOptions options = {});

    // None when the renderer cannot be had on this thread or a texture cannot be made.
    std::optional<QImage> renderStill(const QImage& image, const std::vector<ShaderPass>& passes,
                                      const CRTParameters& parameters) override;

  private:
    RendererOptions options_;
};

}  // namespace lumora
