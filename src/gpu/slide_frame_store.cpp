#include "gpu/slide_frame_store.h"

#include "engine/native_slide_timeline.h"

#include <algorithm>

namespace lumora {

std::shared_ptr<SlideFrameStore> SlideFrameStore::make(
    std::shared_ptr<NativeSlideEngine> engine, std::shared_ptr<CRTRenderer> crt,
    std::optional<std::int64_t> layeredSlideIndex) {
    return std::shared_ptr<SlideFrameStore>(
        new SlideFrameStore(std::move(engine), std::move(crt), layeredSlideIndex));
}

SlideFrameStore::SlideFrameStore(std::shared_ptr<NativeSlideEngine> engine,
                                 std::shared_ptr<CRTRenderer> crt,
                                 std::optional<std::int64_t> layeredSlideIndex)
    : engine_(std::move(engine)), crt_(std::move(crt)), layeredSlideIndex_(layeredSlideIndex) {}

void SlideFrameStore::render(SlideFrame frame, NativeSlideEngine::Layer layer,
                             std::function<void(TexturePtr)> done) {
    auto self = shared_from_this();
    engine_->snapshot(frame, pixels, layer,
                      [self, done = std::move(done)](NativeSlideEngine::Snapshot snapshot) {
                          if (snapshot.error || snapshot.image.isNull()) {
                              done(nullptr);
                              return;
                          }
                          done(self->crt_->makeTexture(snapshot.image));
                      });
}

void SlideFrameStore::texture(SlideFrame frame, std::function<void(TexturePtr)> done) {
    if (TexturePtr cached = cachedTexture(frame)) {
        done(std::move(cached));
        return;
    }
    auto self = shared_from_this();
    render(
        frame, NativeSlideEngine::Layer::composite,
        [self, frame, done = std::move(done)](TexturePtr composite) mutable {
            if (!composite) {
                done(nullptr);
                return;
            }
            if (self->layeredSlideIndex_ != frame.index) {
                self->store(frame, composite, std::nullopt);
                done(std::move(composite));
                return;
            }
            self->render(
                frame, NativeSlideEngine::Layer::background,
                [self, frame, composite, done = std::move(done)](TexturePtr background) mutable {
                    if (!background) {
                        done(nullptr);
                        return;
                    }
                    self->render(
                        frame, NativeSlideEngine::Layer::content,
                        [self, frame, composite, background,
                         done = std::move(done)](TexturePtr content) {
                            if (!content) {
                                done(nullptr);
                                return;
                            }
                            self->store(frame, composite, SlideTextureLayers{background, content});
                            done(composite);
                        });
                });
        });
}

void SlideFrameStore::store(SlideFrame frame, TexturePtr composite,
                            std::optional<SlideTextureLayers> layers) {
    textures_[frame] = std::move(composite);
    if (layers) {
        layerTextures_[frame] = std::move(*layers);
    }
    touch(frame);
    evict();
}

TexturePtr SlideFrameStore::cachedTexture(SlideFrame frame) {
    const auto found = textures_.find(frame);
    if (found == textures_.end()) {
        return nullptr;
    }
    touch(frame);
    return found->second;
}

std::optional<SlideTextureLayers> SlideFrameStore::layerTextures(SlideFrame frame) const {
    const auto found = layerTextures_.find(frame);
    return found == layerTextures_.end() ? std::nullopt
                                         : std::optional<SlideTextureLayers>(found->second);
}

void SlideFrameStore::touch(SlideFrame frame) {
    std::erase(recent_, frame);
    recent_.push_back(frame);
}

void SlideFrameStore::evict() {
    while (recent_.size() > capacity) {
        const SlideFrame oldest = recent_.front();
        recent_.erase(recent_.begin());
        textures_.erase(oldest);
        layerTextures_.erase(oldest);
    }
}

void SlideFrameStore::prefetchNeighbours(SlideFrame frame, std::function<void()> done) {
    const NativeSlideTimeline timeline(engine_->deck(), engine_->mode());
    std::vector<SlideFrame> neighbours;
    for (const int direction : {+1, -1}) {
        const std::optional<SlideFrame> neighbour = timeline.advance(direction, frame);
        if (neighbour && *neighbour != frame) {
            neighbours.push_back(*neighbour);
        }
    }
    prefetch(frame, std::move(neighbours), std::move(done));
}

void SlideFrameStore::prefetch(SlideFrame frame, std::vector<SlideFrame> neighbours,
                               std::function<void()> done) {
    if (neighbours.empty()) {
        if (done) {
            done();
        }
        return;
    }
    const SlideFrame neighbour = neighbours.front();
    neighbours.erase(neighbours.begin());
    if (contains(neighbour)) {
        touch(neighbour);
        prefetch(frame, std::move(neighbours), std::move(done));
        return;
    }
    auto self = shared_from_this();
    texture(neighbour, [self, frame, neighbours = std::move(neighbours),
                        done = std::move(done)](const TexturePtr&) mutable {
        self->prefetch(frame, std::move(neighbours), std::move(done));
    });
}

}  // namespace lumora
