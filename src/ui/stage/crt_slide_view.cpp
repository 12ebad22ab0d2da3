#include "ui/stage/crt_slide_view.h"

#include "gpu/frame_presentation.h"
#include "look/crt_effect_setting.h"
#include "look/effect_chain.h"
#include "platform/reduce_motion.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QTimer>

#include <chrono>

namespace lumora {

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CRTSlideView::CRTSlideView(std::shared_ptr<CRTRenderer> renderer, const CRTEffectSetting& settings,
                           std::optional<VisualPalette> palette, QWidget* parent)
    : QOpenGLWidget(parent),
      palette(std::move(palette)),
      clock(steadySeconds),
      renderer_(std::move(renderer)),
      settings_(settings) {
    started_ = clock();
    // The opaque layer shows black until the first frame is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (animating_) {
            // A 16 ms pause keeps the view near 60 frames a second where swaps do not block.
            QTimer::singleShot(16, this, [this] {
                if (animating_) {
                    update();
                }
            });
        }
    });
    applyMotionPolicy();
}

CRTSlideView::~CRTSlideView() {
    if (readFramebuffer_ != 0 && context() != nullptr) {
        makeCurrent();
        context()->extraFunctions()->glDeleteFramebuffers(1, &readFramebuffer_);
        doneCurrent();
    }
}

void CRTSlideView::show(const QImage& image, const std::optional<SlideSnapshotLayers>& layers) {
    source_ = renderer_->makeTexture(image);
    endingLayers_.reset();
    if (layers) {
        endingLayers_ = SlideTextureLayers::make(
            *layers,
            [this](const QImage& layer) -> TextureHandle { return renderer_->makeTexture(layer); });
    }
    update();
}

void CRTSlideView::applyMotionPolicy() {
    const bool moving = !active(settings_.chain()).empty() && settings_.motion();
    animating_ = moving && !ReduceMotion::isOn();
    update();
}

std::optional<FrameInput> CRTSlideView::nextFrame() const {
    if (!source_) {
        return std::nullopt;
    }
    FrameInput frame;
    frame.from = source_;
    frame.to = source_;
    frame.progress = 1;
    frame.transition = SlideTransition::none;
    frame.direction = 1;
    frame.passes = palette ? resolvingPalette(settings_.chain(), *palette) : settings_.chain();
    // A fade of one layer needs the slide's layers; until the engine has drawn them the
    // slide shows undimmed rather than asking the renderer for a fade it cannot make.
    const bool oneLayer = endingDimsBackground != endingDimsContent;
    frame.endingDimming = oneLayer && !endingLayers_ ? std::nullopt : endingDimming;
    frame.endingDimsBackground = endingDimsBackground;
    frame.endingDimsContent = endingDimsContent;
    frame.endingLayers = endingLayers_;
    frame.parameters = settings_.parameters();
    frame.motion = settings_.motion() && !ReduceMotion::isOn();
    frame.time = static_cast<float>(clock() - started_);
    return frame;
}

void CRTSlideView::initializeGL() {
    context()->extraFunctions()->glGenFramebuffers(1, &readFramebuffer_);
}

void CRTSlideView::paintGL() {
    auto* gl = context()->extraFunctions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    const QSize size = (QSizeF(this->size()) * devicePixelRatioF()).toSize();
    const std::optional<FrameInput> frame = nextFrame();
    if (!frame || size.isEmpty()) {
        return;
    }
    presentFrame(*renderer_, target_, *frame, size, readFramebuffer_, defaultFramebufferObject());
}

}  // namespace lumora
