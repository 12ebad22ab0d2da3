#include "gpu/still_image.h"

#include "gpu/crt_renderer.h"

namespace lumora {

std::optional<QImage> renderStillImage(CRTRenderer& renderer, const QImage& image,
                                       const std::vector<ShaderPass>& passes,
                                       const CRTParameters& parameters) {
    renderer.resetTemporalState();
    const TexturePtr source = renderer.makeTexture(image);
    const TexturePtr target = source ? renderer.makeTarget(image.size()) : nullptr;
    if (!target) {
        return std::nullopt;
    }
    renderer.renderOffscreen(*source, *target, passes, parameters, false, 0.0f);
    QImage result = renderer.readBack(*target);
    if (result.isNull()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace lumora
