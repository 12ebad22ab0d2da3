#include "look/slide_texture_layers.h"

namespace lumora {

std::optional<SlideTextureLayers> SlideTextureLayers::make(
    const SlideSnapshotLayers& layers, const std::function<TextureHandle(const QImage&)>& upload) {
    TextureHandle background = upload(layers.background);
    if (!background) {
        return std::nullopt;
    }
    TextureHandle foreground = upload(layers.foreground);
    if (!foreground) {
        return std::nullopt;
    }
    return SlideTextureLayers{std::move(background), std::move(foreground)};
}

}  // namespace lumora
