#include "export/gpu/gpu_frame_rendering.h"

#include "export/video/video_error.h"

#include <algorithm>

namespace lumora {

namespace {

const QSize frameSize(1280, 720);

}  // namespace

GpuFrameRendering::GpuFrameRendering(RendererOptions options)
    : renderer_(std::make_unique<CRTRenderer>(std::move(options))),
      target_(renderer_->makeTarget(frameSize)) {
    if (!target_) {
        throw VideoError(VideoError::Kind::writer);
    }
}

GpuFrameRendering::~GpuFrameRendering() {
    // Textures go before the renderer that owns their context.
    textures_.clear();
    target_.reset();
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
    if (!request.to || request.to->isNull()) {
        return {};
    }
    // Only the images of this frame stay uploaded: the next frame shows the same slides or
    // moves on to new ones.
    std::vector<std::pair<qint64, TexturePtr>> used;
    FrameInput frame;
    frame.to = texture(*request.to, used);
    frame.from = request.from ? texture(*request.from, used) : frame.to;
    if (!frame.to || !frame.from) {
        textures_ = std::move(used);
        return {};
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
            return {};  // an ending layer without a texture: the video cannot be written
        }
        frame.endingLayers = SlideTextureLayers{std::move(background), std::move(content)};
    }
    textures_ = std::move(used);
    renderer_->renderOffscreenFrame(frame, *target_, request.composeBezel);
    const QImage drawn = renderer_->readBack(*target_);
    return drawn.isNull() ? drawn : drawn.convertToFormat(QImage::Format_RGB32);
}

}  // namespace lumora
