#include "gpu/presentation_surface.h"

#include "gpu/frame_presentation.h"
#include "gpu/gpu_texture.h"
#include "look/crt_effect_setting.h"
#include "platform/reduce_motion.h"

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>

namespace lumora {

namespace {

double monotonicSeconds() {
    static QElapsedTimer timer = [] {
        QElapsedTimer made;
        made.start();
        return made;
    }();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

}  // namespace

PresentationSurface::PresentationSurface(
    std::shared_ptr<CRTRenderer> renderer, const CRTEffectSetting* settings,
    const std::optional<VisualPalette>& palette,
    const std::optional<DocumentVisualConfiguration::Screen>& screen,
    TransitionConfigurations transitions)
    : clock(monotonicSeconds),
      renderer_(std::move(renderer)),
      transitionConfigurations_(std::move(transitions)),
      usesPortableTransitions_(screen.has_value()) {
    if (screen) {
        effectChain_ = screen->resolvedChain();
        parameters_ = screen->parameters();
        motion_ = screen->motion;
    } else if (settings != nullptr) {
        effectChain_ = settings->chain();
        parameters_ = settings->parameters();
        motion_ = settings->motion();
    }
    passes = palette ? resolvingPalette(effectChain_, *palette) : effectChain_;
    started_ = clock();
    connect(this, &QOpenGLWindow::frameSwapped, this, [this] {
        if (animating_) {
            update();
        }
    });
}

PresentationSurface::~PresentationSurface() {
    if (readFramebuffer_ != 0 && context() != nullptr) {
        makeCurrent();
        context()->extraFunctions()->glDeleteFramebuffers(1, &readFramebuffer_);
        doneCurrent();
    }
}

void PresentationSurface::applyMotionPolicy() {
    const bool animated = !active(passes).empty() && motion_ && !ReduceMotion::isOn();
    animating_ = animated || transitionSeconds != 0;
    update();
}

std::optional<DocumentTransitionConfiguration> PresentationSurface::transitionConfiguration(
    SlideTransition kind) const {
    if (!usesPortableTransitions_) {
        return std::nullopt;
    }
    const auto found = transitionConfigurations_.find(rawValue(kind));
    return found != transitionConfigurations_.end()
               ? found->second
               : DocumentTransitionConfiguration::factory(kind);
}

float PresentationSurface::progressNow() const {
    if (!(transitionSeconds > 0)) {
        return 1;
    }
    const double progress = (clock() - transitionStart) / transitionSeconds;
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

FrameInput PresentationSurface::frameAt(float progress) const {
    FrameInput frame;
    if (outgoing) {
        frame.from = outgoing;
        frame.transition = transition;
        frame.progress = progress;
        frame.outgoingPasses = outgoingPasses;
    } else {
        frame.from = current;
        frame.transition = SlideTransition::none;
        frame.progress = 1;
    }
    frame.to = current;
    frame.direction = direction;
    frame.passes = passes;
    frame.terminalShutdown = terminalShutdown;
    frame.terminalReveal = terminalReveal;
    frame.endingDimming = endingDimming;
    frame.endingDimsBackground = endingDimsBackground;
    frame.endingDimsContent = endingDimsContent;
    frame.endingLayers = endingLayers;
    frame.transitionConfiguration = transitionConfiguration(frame.transition);
    frame.parameters = parameters_;
    frame.motion = motion_ && !ReduceMotion::isOn();
    frame.time = static_cast<float>(clock() - started_);
    return frame;
}

std::optional<FrameInput> PresentationSurface::nextFrame() {
    if (!current) {
        return std::nullopt;
    }
    const float progress = progressNow();
    if (progress >= 1 && outgoing) {
        outgoing.reset();
        outgoingPasses.reset();
        transitionSeconds = 0;
        applyMotionPolicy();
    }
    return frameAt(progress);
}

TexturePtr PresentationSurface::snapshotContent() {
    if (!current) {
        return nullptr;
    }
    TexturePtr snapshot = renderer_->makeTarget(current->size());
    if (!snapshot) {
        return nullptr;
    }
    renderer_->renderOffscreenFrame(frameAt(outgoing ? progressNow() : 1.0f), *snapshot, false);
    return snapshot;
}

void PresentationSurface::initializeGL() {
    context()->extraFunctions()->glGenFramebuffers(1, &readFramebuffer_);
}

void PresentationSurface::paintGL() {
    auto* gl = context()->extraFunctions();
    const QSize size = (QSizeF(this->size()) * devicePixelRatio()).toSize();
    const std::optional<FrameInput> frame = nextFrame();
    if (!frame || size.isEmpty()) {
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    presentFrame(*renderer_, target_, *frame, size, readFramebuffer_, defaultFramebufferObject());
}

}  // namespace lumora
