// Layers travel in pairs: both textures or none.
#include "look/slide_texture_layers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(SlideTextureLayers, BothUploadsOrNone) {
    const SlideSnapshotLayers layers{QImage(4, 4, QImage::Format_ARGB32_Premultiplied),
                                     QImage(4, 4, QImage::Format_RGB32)};
    const auto uploadAll = [](const QImage&) { return std::make_shared<int>(1); };
    const auto refuseRGB = [](const QImage& image) -> TextureHandle {
        return image.hasAlphaChannel() ? std::make_shared<int>(1) : nullptr;
    };
    const auto both = SlideTextureLayers::make(layers, uploadAll);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->background && both->foreground);
    EXPECT_FALSE(SlideTextureLayers::make(layers, refuseRGB));
    EXPECT_FALSE(SlideTextureLayers::make({layers.foreground, layers.background}, refuseRGB));
}

}  // namespace
}  // namespace lumora
