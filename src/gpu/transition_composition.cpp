// One frame of a slide transition: the two slides, each with its own chain or both under the
// incoming chain, mixed by the transition shaders.
#include "gpu/crt_renderer.h"
#include "gpu/gpu_context.h"
#include "gpu/transition_uniforms.h"

namespace lumora {

namespace {

const QString kTransition = QStringLiteral("transitionFragment");
const QString kSignal = QStringLiteral("transitionSignalFragment");
const QString kComposite = QStringLiteral("transitionCompositeFragment");

}  // namespace

void CRTRenderer::transitionPass(const QString& function, const FrameInput& frame,
                                 const GpuTexture& first, const GpuTexture& second,
                                 const GpuTexture& target) {
    const bool colorsFromOutgoing = frame.terminalShutdown || frame.terminalReveal;
    const std::vector<ShaderPass>& colorChain =
        colorsFromOutgoing && frame.outgoingPasses ? *frame.outgoingPasses : frame.passes;
    const TransitionBlockInput block{
        frame.progress,
        frame.transition,
        frame.direction,
        frame.terminalShutdown,
        frame.terminalReveal,
        resolvedKnobUniforms(frame.transition, frame.transitionConfiguration, *options_.defaults),
        transitionColors(colorChain, frame.parameters)};
    encode(function, first, &second, nullptr, target, transitionUniforms(block), false);
}

std::optional<CRTRenderer::SettledSlide> CRTRenderer::settledSlide(const FrameInput& frame) {
    const float progress = frame.progress;
    const bool none = frame.transition == SlideTransition::none;
    const bool inTransition =
        !none && ((progress > 0 && progress < 1) || (frame.terminalShutdown && progress >= 1));
    if (!frame.from || !frame.to || inTransition) {
        return std::nullopt;
    }
    const bool showsOutgoing = progress <= 0 && !none;
    return SettledSlide{
        showsOutgoing ? frame.from.get() : frame.to.get(),
        showsOutgoing && frame.outgoingPasses ? &*frame.outgoingPasses : &frame.passes};
}

void CRTRenderer::encodeTransitionFrame(const FrameInput& frame, const GpuTexture& destination) {
    ContextScope scope(*context_);
    if (!scope.isCurrent() || !frame.from || !frame.to) {
        return;
    }
    const GpuTexture& from = *frame.from;
    const GpuTexture& to = *frame.to;
    const float progress = frame.progress;
    const SlideTransition transition = frame.transition;
    const bool none = transition == SlideTransition::none;

    if (frame.terminalShutdown && transition == SlideTransition::shutdown && progress >= 1) {
        transitionPass(kTransition, frame, from, to, destination);
        return;
    }
    if (const std::optional<SettledSlide> settled = settledSlide(frame)) {
        encodeChain(*settled->slide, destination, *settled->chain, frame.parameters, frame.motion,
                    frame.time, false);
        return;
    }
    const GpuTexture& source = progress <= 0 && !none ? from : to;
    const bool signal = isSignalTransition(transition);

    if (frame.outgoingPasses && *frame.outgoingPasses != frame.passes) {
        GpuTexture* outgoing = scratch(destination, Working::outgoingProcessed);
        GpuTexture* incoming = scratch(destination, Working::incomingProcessed);
        GpuTexture* blended = scratch(destination, Working::blended);
        if (outgoing != nullptr && incoming != nullptr && blended != nullptr) {
            encodeChain(from, *outgoing, *frame.outgoingPasses, frame.parameters, frame.motion,
                        frame.time, true);
            encodeChain(to, *incoming, frame.passes, frame.parameters, frame.motion, frame.time,
                        true);
            transitionPass(kTransition, frame, *outgoing, *incoming, *blended);
            GpuTexture* signalImage =
                signal ? scratch(destination, Working::transitionSignal) : nullptr;
            if (signalImage != nullptr) {
                transitionPass(kSignal, frame, from, to, *signalImage);
                transitionPass(kComposite, frame, *blended, *signalImage, destination);
            } else {
                encodeChain(*blended, destination, {}, frame.parameters, false, frame.time, false);
            }
            return;
        }
        // Without its working textures the frame is drawn as if both slides shared the
        // incoming chain, never left undefined.
    }

    if (!signal && leavesPictureAlone(frame.passes, frame.parameters)) {
        // Nothing to draw over the mix: it goes straight to the destination.
        applyTemporalStep(active(frame.passes), frame.parameters);
        transitionPass(kTransition, frame, from, to, destination);
        return;
    }
    GpuTexture* blended = scratch(destination, Working::blended);
    const GpuTexture* mixed = &source;
    if (blended != nullptr) {
        transitionPass(kTransition, frame, from, to, *blended);
        mixed = blended;
    }
    GpuTexture* signalImage = signal ? scratch(destination, Working::transitionSignal) : nullptr;
    GpuTexture* processed =
        signalImage != nullptr ? scratch(destination, Working::transitionProcessed) : nullptr;
    if (signalImage != nullptr && processed != nullptr) {
        transitionPass(kSignal, frame, from, to, *signalImage);
        encodeChain(*mixed, *processed, frame.passes, frame.parameters, frame.motion, frame.time,
                    true);
        transitionPass(kComposite, frame, *processed, *signalImage, destination);
        return;
    }
    encodeChain(*mixed, destination, frame.passes, frame.parameters, frame.motion, frame.time,
                true);
}

}  // namespace lumora
