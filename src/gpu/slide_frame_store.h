// The GPU textures a presentation draws from: slide frames rendered through the
// presentation's slide engine at 2560 pixels and uploaded, the eight most recently used kept,
// the neighbours of the shown frame prepared ahead, and for the one slide whose ending dims
// background and content apart, its two layers as well. Everything runs on the main thread;
// results arrive through callbacks, and a request keeps the store alive until it finishes.
#pragma once

#include "engine/native_slide_engine.h"
#include "engine/slide_frame.h"
#include "gpu/crt_renderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumora {

class SlideFrameStore : public std::enable_shared_from_this<SlideFrameStore> {
  public:
    static constexpr double pixels = 2560;
    static constexpr size_t capacity = 8;

    static std::shared_ptr<SlideFrameStore> make(std::shared_ptr<NativeSlideEngine> engine,
                                                 std::shared_ptr<CRTRenderer> crt,
                                                 std::optional<std::int64_t> layeredSlideIndex);

    // The frame's composite texture, rendered on a miss; none when it cannot be rendered or
    // uploaded (the store is then unchanged). On the layered slide a missing layer fails the
    // whole request.
    void texture(SlideFrame frame, std::function<void(TexturePtr)> done);
    // Caches the frames one step after and one step before `frame` (in that order).
    void prefetchNeighbours(SlideFrame frame, std::function<void()> done);
    // The cached texture, made the most recent; none when not cached. Renders nothing.
    TexturePtr cachedTexture(SlideFrame frame);
    std::optional<SlideTextureLayers> layerTextures(SlideFrame frame) const;
    bool contains(SlideFrame frame) const { return textures_.contains(frame); }
    // Oldest first.
    const std::vector<SlideFrame>& recent() const { return recent_; }
    const std::optional<std::int64_t>& layeredSlideIndex() const { return layeredSlideIndex_; }

  private:
    SlideFrameStore(std::shared_ptr<NativeSlideEngine> engine, std::shared_ptr<CRTRenderer> crt,
                    std::optional<std::int64_t> layeredSlideIndex);
    void render(SlideFrame frame, NativeSlideEngine::Layer layer,
                std::function<void(TexturePtr)> done);
    void store(SlideFrame frame, TexturePtr composite, std::optional<SlideTextureLayers> layers);
    void touch(SlideFrame frame);
    void evict();
    void prefetch(SlideFrame frame, std::vector<SlideFrame> neighbours, std::function<void()> done);

    std::shared_ptr<NativeSlideEngine> engine_;
    std::shared_ptr<CRTRenderer> crt_;
    std::optional<std::int64_t> layeredSlideIndex_;
    std::unordered_map<SlideFrame, TexturePtr> textures_;
    std::unordered_map<SlideFrame, SlideTextureLayers> layerTextures_;
    std::vector<SlideFrame> recent_;
};

}  // namespace lumora
