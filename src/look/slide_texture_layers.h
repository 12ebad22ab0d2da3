// A slide drawn as two separate layers besides its composite image, so the end of a
// presentation can dim the background and the content apart. The snapshot form carries the
// two images from the slide side; the texture form carries them once uploaded to the GPU.
// Either holds both layers or does not exist: never only one.
#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

struct SlideSnapshotLayers {
    QImage background;  // the background fill and background images
    QImage foreground;  // the content without the background
    bool operator==(const SlideSnapshotLayers&) const = default;
};

// A texture the GPU side made; opaque here, released with its last holder.
using TextureHandle = std::shared_ptr<void>;

struct SlideTextureLayers {
    TextureHandle background;
    TextureHandle foreground;
    bool operator==(const SlideTextureLayers&) const = default;

    // Uploads both images with `upload` (which gives no handle when it fails); none unless
    // both uploads succeed.
    static std::optional<SlideTextureLayers> make(
        const SlideSnapshotLayers& layers,
        const std::function<TextureHandle(const QImage&)>& upload);
};

}  // namespace lumora
