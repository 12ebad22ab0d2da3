#include "export/gpu/gpu_still_effect.h"

#include "gpu/still_image.h"

#include <memory>

namespace lumora {

namespace {

// The calling thread's renderer, made for `options` (again when they change); throws
// CRTRendererError when it cannot be made.
CRTRenderer& threadRenderer(const RendererOptions& options) {
    struct Slot {
        std::unique_ptr<CRTRenderer> renderer;
        QString shaderFolder;
        std::shared_ptr<const Defaults> defaults;
    };
    thread_local Slot slot;
    if (!slot.renderer || slot.shaderFolder != options.shaderFolder ||
        slot.defaults != options.defaults) {
        slot.renderer.reset();
        slot.renderer = std::make_unique<CRTRenderer>(options);
        slot.shaderFolder = options.shaderFolder;
        slot.defaults = options.defaults;
    }
    return *slot.renderer;
}

}  // namespace

GpuStillEffect::GpuStillEffect(RendererOptions options) : options_(std::move(options)) {
    threadRenderer(options_);
}

StillEffectFactory GpuStillEffect::factory(RendererOptions options) {
    return [options]() -> std::unique_ptr<StillEffectRendering> {
        return std::make_unique<GpuStillEffect>(options);
    };
}

std::optional<QImage> GpuStillEffect::renderStill(const QImage& image,
                                                  const std::vector<ShaderPass>& passes,
                                                  const CRTParameters& parameters) {
    CRTRenderer* renderer = nullptr;
    try {
        renderer = &threadRenderer(options_);
    } catch (const std::exception&) {
        return std::nullopt;  // this page shows the plain image; the next one asks again
    }
    return renderStillImage(*renderer, image, passes, parameters);
}

}  // namespace lumora
