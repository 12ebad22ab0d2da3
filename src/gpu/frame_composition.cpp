// Whole displayed frames: the transition or the ending fade, then the bezel, in one go.
#include "gpu/bezel_uniforms.h"
#include "gpu/crt_renderer.h"
#include "gpu/ending_uniforms.h"
#include "gpu/gpu_context.h"
#include "platform/logging.h"

namespace lumora {

namespace {

const QString kEndingComposite = QStringLiteral("endingCompositeFragment");
const QString kEndingLayers = QStringLiteral("endingSourceLayersFragment");

// The bezel's plain glass in `destination`, as the last pass of a chain may draw it.
CRTRenderer::BezelGlass plainGlass(const CRTParameters& parameters, const GpuTexture& destination,
                                   float sourceAspect) {
    const std::vector<float> block = bezelUniforms(parameters, destination.size(), sourceAspect);
    CRTRenderer::BezelGlass glass;
    glass.destination = &destination;
    for (const BezelPart& part : bezelParts(block, destination.size())) {
        if (part.region == BezelRegion::glass) {
            glass.glass = part.rectangles;
        }
    }
    glass.pictureBorder = bezelPictureBorder(block, destination.size(), destination.size());
    const QSizeF screen = bezelScreenSize(block, destination.size());
    glass.uniforms = {static_cast<float>(screen.width()), static_cast<float>(screen.height()),
                      block[9]};
    return glass;
}

}  // namespace

bool CRTRenderer::encodeEnding(const FrameInput& frame, const GpuTexture& target) {
    GpuTexture* animation = scratch(target, Working::endingAnimation);
    GpuTexture* content = scratch(target, Working::endingContent);
    if (animation == nullptr || content == nullptr) {
        return false;
    }
    const EndingPlan plan =
        planEnding(*frame.endingDimming, frame.endingDimsBackground, frame.endingDimsContent);
    const GpuTexture* source = frame.to.get();
    std::vector<ShaderPass> passes = frame.passes;
    CRTParameters parameters = frame.parameters;
    if (plan.layered) {
        GpuTexture* layerSource =
            frame.endingLayers ? scratch(*frame.to, Working::endingLayerSource) : nullptr;
        const auto background =
            frame.endingLayers
                ? std::static_pointer_cast<GpuTexture>(frame.endingLayers->background)
                : nullptr;
        const auto foreground =
            frame.endingLayers
                ? std::static_pointer_cast<GpuTexture>(frame.endingLayers->foreground)
                : nullptr;
        if (layerSource == nullptr || !background || !foreground) {
            if (!reportedMissingEndingLayers_) {
                LUMORA_LOG(Warning, "CRTRenderer")
                    << "Lumora: FadeOut seletivo sem camadas de origem; mantendo o conteúdo "
                       "sem escurecer.";
                reportedMissingEndingLayers_ = true;
            }
        } else {
            encode(kEndingLayers, *background, foreground.get(), nullptr, *layerSource,
                   layerWeights(plan, frame.endingDimsBackground, frame.endingDimsContent), false);
            if (frame.endingDimsBackground) {
                dimBackgroundEffects(1.0f - plan.dimming, parameters, passes);
            }
            source = layerSource;
            reportedMissingEndingLayers_ = false;
        }
    }
    encodeChain(*source, *content, passes, parameters, frame.motion, frame.time, true);
    const bool shutdown = frame.transition == SlideTransition::shutdown;
    if (frame.progress < 1) {
        FrameInput animated = frame;
        animated.terminalShutdown = shutdown;
        animated.terminalReveal = false;
        encodeTransitionFrame(animated, *animation);
    }
    encode(kEndingComposite, *animation, content, nullptr, target,
           endingUniforms(frame.progress, plan, frame.endingDimsBackground, frame.endingDimsContent,
                          shutdown),
           false);
    return true;
}

void CRTRenderer::encodeFrame(const FrameInput& frame, const GpuTexture& destination, bool bezel) {
    if (!frame.from || !frame.to) {
        clear(destination);
        return;
    }
    // A frame whose bezel target cannot be made is drawn without the bezel: the destination
    // is shown or stored, so it is never left unwritten.
    GpuTexture* bezelContent = bezel ? bezelTarget(destination) : nullptr;
    const GpuTexture& target = bezelContent != nullptr ? *bezelContent : destination;
    // A settled slide whose chain would only copy it is not drawn: the bezel reads the slide.
    const std::optional<SettledSlide> settled =
        bezelContent != nullptr && !frame.endingDimming ? settledSlide(frame) : std::nullopt;
    const GpuTexture* picture = settled ? unchangedPicture(*settled->slide, *settled->chain,
                                                           frame.parameters, destination.size())
                                        : nullptr;
    const float sourceAspect =
        static_cast<float>(frame.from->width()) / static_cast<float>(frame.from->height());
    // A settled slide's last pass may draw the bezel's plain glass itself.
    std::optional<BezelGlass> glass;
    if (picture == nullptr && settled) {
        glass = plainGlass(frame.parameters, destination, sourceAspect);
        encodeChain(*settled->slide, *bezelContent, *settled->chain, frame.parameters, frame.motion,
                    frame.time, false, &*glass);
    } else if (picture == nullptr && (!frame.endingDimming || !encodeEnding(frame, target))) {
        encodeTransitionFrame(frame, target);
    }
    if (bezelContent != nullptr) {
        encodeBezel(picture != nullptr ? *picture : *bezelContent, destination, frame.parameters,
                    sourceAspect, glass && glass->drawn);
    }
}

GpuFence CRTRenderer::renderFrame(const FrameInput& frame, const GpuTexture& destination,
                                  bool composeBezel) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return {};
    }
    encodeFrame(frame, destination, frame.parameters.showBezel && composeBezel);
    return GpuFence::insert(context_);
}

void CRTRenderer::renderOffscreenFrame(const FrameInput& frame, const GpuTexture& destination,
                                       bool composeBezel) {
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    encodeFrame(frame, destination, frame.parameters.showBezel && composeBezel);
    finish();
}

}  // namespace lumora
