#include "export/gpu/gpu_frame_rendering.h"

#include "export/video/video_error.h"

#include <algorithm>

namespace lumora {

namespace {

const QSize frameSize(1280, 720);

}  // namespace

GpuFrameRendering::GpuFrameRendering(RendererOptions options)
    : renderer_(std::make_unique<CRTRenderer>(std::move(options))),
      readback_(std::make_unique<PixelReadback>(renderer_->context(), kFramesInFlight)) {
    for (TexturePtr& target : targets_) {
        target = renderer_->makeTarget(frameSize);
        if (!target) {
            throw VideoError(VideoError::Kind::writer);
        }
    }
}

GpuFrameRendering::~GpuFrameRendering() {
    // Textures and buffers go before the renderer that owns their context.
    textures_.clear();
    targets_ = {};
    readback_.reset();
}

std::unique_ptr<VideoFrameRendering> GpuFrameRendering::make() {
    return std::make_unique<GpuFrameRendering>();
}

TexturePtr GpuFrameRendering::texture(const QImage& image,
                                      std::vector<std::pair<qint64, TexturePtr>>& used) {
    const qint64 key = image.cacheKey();
    for (const auto& [usedKey, texture] : used) {
        if (usedKey == key) {
            return texture;
        }
    }
    const auto kept = std::find_if(textures_.begin(), textures_.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    TexturePtr made = kept != textures_.end() ? kept->second : renderer_->makeTexture(image);
    if (made) {
        used.emplace_back(key, made);
    }
    return made;
}

QImage GpuFrameRendering::render(const VideoFrameRequest& request) {
    submit(request);
    return take();
}

void GpuFrameRendering::submit(const VideoFrameRequest& request) {
    const int slot = nextSlot_;
    if (draw(request, *targets_[static_cast<size_t>(slot)]) &&
        readback_->start(slot, *targets_[static_cast<size_t>(slot)])) {
        pending_.push_back(slot);
        nextSlot_ = (nextSlot_ + 1) % kFramesInFlight;
    } else {
        pending_.push_back(-1);
    }
}

QImage GpuFrameRendering::take() {
    if (pending_.empty()) {
        return {};
    }
    const int slot = pending_.front();
    pending_.pop_front();
    return slot < 0 ? QImage() : readback_->finish(slot);
}

bool GpuFrameRendering::draw(const VideoFrameRequest& request, const GpuTexture& target) {
    if (!request.to || request.to->isNull()) {
        return false;
    }
    // Only the images of this frame stay uploaded: the next frame shows the same slides or
    // moves on to new ones.
    std::vector<std::pair<qint64, TexturePtr>> used;
    FrameInput frame;
    frame.to = texture(*request.to, used);
    frame.from = request.from ? texture(*request.from, used) : frame.to;
    if (!frame.to || !frame.from) {
        textures_ = std::move(used);
        return false;
    }
    frame.progress = request.progress;
    frame.transition = request.transition;
    frame.direction = request.direction;
    if (request.passes) {
        frame.passes = *request.passes;
    }
    if (request.outgoingPasses) {
        frame.outgoingPasses = *request.outgoingPasses;
    }
    frame.terminalShutdown = request.terminalShutdown;
    frame.terminalReveal = request.terminalReveal;
    if (request.transitionConfiguration) {
        frame.transitionConfiguration = *request.transitionConfiguration;
    }
    frame.parameters = request.parameters;
    frame.motion = request.motion;
    frame.time = request.time;
    frame.endingDimming = request.endingDimming;
    frame.endingDimsBackground = request.endingDimsBackground;
    frame.endingDimsContent = request.endingDimsContent;
    if (request.endingDimming && request.endingBackground && request.endingContent) {
        TexturePtr background = texture(*request.endingBackground, used);
        TexturePtr content = texture(*request.endingContent, used);
        if (!background || !content) {
            textures_ = std::move(used);
            return false;  // an ending layer without a texture: the video cannot be written
        }
        frame.endingLayers = SlideTextureLayers{std::move(background), std::move(content)};
    }
    textures_ = std::move(used);
    // No wait here: the read-back that follows is fenced behind the drawing.
    renderer_->renderFrame(frame, target, request.composeBezel);
    return true;
}

}  // namespace lumora
