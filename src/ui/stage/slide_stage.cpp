#include "ui/stage/slide_stage.h"

#include "deck/deck.h"
#include "deck/slide.h"
#include "engine/native_slide_engine.h"
#include "gpu/crt_renderer_error.h"
#include "look/crt_effect_setting.h"
#include "look/effect_chain.h"
#include "ui/stage/crt_slide_view.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace lumora {

namespace {

constexpr double canvasWidth = 1280;
constexpr double canvasHeight = 720;
// Links are easier to hit with a little slack around their frames.
constexpr double linkSlack = 2;

bool isOpenableScheme(const QString& scheme) {
    return scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
           scheme == QLatin1String("mailto");
}

// The largest 16:9 rectangle centred in `bounds`.
QRectF slideRect(const QRectF& bounds) {
    const double width = std::min(bounds.height() * 16.0 / 9.0, bounds.width());
    const double height = width / (16.0 / 9.0);
    return QRectF(bounds.x() + (bounds.width() - width) / 2,
                  bounds.y() + (bounds.height() - height) / 2, width, height);
}

}  // namespace

StageEnding stageEnding(const Deck& deck, std::optional<qsizetype> index) {
    const SlideList& slides = deck.slides.get();
    if (!index || *index < 0 || *index >= static_cast<qsizetype>(slides.size())) {
        return {};
    }
    const Slide& slide = *slides[static_cast<std::size_t>(*index)];
    StageEnding ending;
    ending.dimsBackground = slide.endsPresentationDimsBackground.get();
    ending.dimsContent = slide.endsPresentationDimsContent.get();
    if (*index == static_cast<qsizetype>(slides.size()) - 1 && slide.endsPresentation.get()) {
        ending.dimming = slide.endsPresentationDimming.get().value_or(
            slide.endsPresentationShowsContent.get() ? 0.0 : 0.4);
    }
    return ending;
}

SlideStage::SlideStage(NativeSlideEngine& engine, const CRTEffectSetting* settings,
                       std::optional<VisualPalette> palette, StageEnding ending, QWidget* parent)
    : QWidget(parent),
      engine_(engine),
      settings_(settings),
      palette_(std::move(palette)),
      ending_(ending) {
    makeRenderer = []() -> std::shared_ptr<CRTRenderer> {
        try {
            return std::make_shared<CRTRenderer>();
        } catch (const CRTRendererError&) {
            // The stage keeps its plain image: a missing GPU look is no error to report.
            return nullptr;
        }
    };
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    observeFrames();
    observeLook();
    observeBezelAppearance();
    containerResized();
    // sync() and present() wait for the event loop so a caller can still replace the
    // renderer factory and the link opener.
    QTimer::singleShot(0, this, [this] {
        sync();
        present();
    });
}

SlideStage::~SlideStage() {
    removeOverlay();
}

void SlideStage::setAppearance(std::optional<VisualPalette> palette, StageEnding ending) {
    palette_ = std::move(palette);
    ending_ = ending;
    sync();
}

std::optional<QUrl> SlideStage::openableUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isOpenableScheme(url.scheme())) {
        return std::nullopt;
    }
    return url;
}

double SlideStage::enginePixels(double width, std::optional<double> scale) {
    return std::clamp(width * scale.value_or(2.0), 640.0, 1600.0);
}

void SlideStage::containerResized() {
    const QWindow* window = this->window()->windowHandle();
    const std::optional<double> scale =
        window != nullptr ? std::optional<double>(window->devicePixelRatio()) : std::nullopt;
    engine_.setPixels(enginePixels(width(), scale));
}

void SlideStage::sync() {
    engine_.setNeedsLayers(ending_.dimsOneLayer());
    if (settings_ == nullptr) {
        engine_.setScreen({.themeLayers = true, .shaderOverlay = false, .monitorBezel = false});
        removeOverlay();
        return;
    }
    const bool bezel = settings_->showBezel();
    const bool passes = !active(settings_->chain()).empty();
    engine_.setScreen(
        {.themeLayers = true, .shaderOverlay = bezel || passes, .monitorBezel = bezel});
    if (!bezel && !passes) {
        const bool fadeShows =
            ending_.dimming &&
            (ending_.dimsBackground != ending_.dimsContent ||
             (*ending_.dimming > 0 && (ending_.dimsBackground || ending_.dimsContent)));
        if (!fadeShows) {
            removeOverlay();
            return;
        }
    }
    if (overlay_ == nullptr) {
        install();
        if (overlay_ == nullptr) {
            return;
        }
    }
    copyAppearanceInto(*overlay_);
    overlay_->applyMotionPolicy();
    overlay_->update();
}

void SlideStage::copyAppearanceInto(CRTSlideView& view) const {
    view.palette = palette_;
    view.endingDimming = ending_.dimming;
    view.endingDimsBackground = ending_.dimsBackground;
    view.endingDimsContent = ending_.dimsContent;
}

void SlideStage::install() {
    if (!crt_) {
        crt_ = makeRenderer ? makeRenderer() : nullptr;
        if (!crt_) {
            return;
        }
    }
    crt_->resetTemporalState();
    auto* view = new CRTSlideView(crt_, *settings_, palette_, this);
    copyAppearanceInto(*view);
    view->setGeometry(rect());
    view->QWidget::show();
    view->raise();
    overlay_ = view;
    shownImage_ = QImage();
    present();
}

void SlideStage::present() {
    const std::optional<NativeSlideEngine::Frame>& frame = engine_.current();
    if (!frame) {
        return;
    }
    const bool oneLayer = ending_.dimsOneLayer();
    if (!shownImage_.isNull() && frame->image.cacheKey() == shownImage_.cacheKey()) {
        if (oneLayer && overlay_ != nullptr && !overlay_->endingLayers() && frame->layers) {
            overlay_->show(frame->image, frame->layers);
        }
    } else {
        shownImage_ = frame->image;
        // The slide covers the whole stage: a new one repaints the stage alone, not the
        // column, the splitter and the shadow behind it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        QWidget::update();
        if (overlay_ != nullptr) {
            overlay_->show(frame->image, oneLayer ? frame->layers : std::nullopt);
        }
    }
    if (overlay_ != nullptr) {
        if (!overlay_->source()) {
            // The upload failed: the plain image keeps showing the slide.
            removeOverlay();
        } else {
            overlay_->update();
        }
    }
}

void SlideStage::removeOverlay() {
    if (overlay_ == nullptr) {
        return;
    }
    overlay_->pause();
    overlay_->hide();
    // Deleted later: the overlay may be the one whose paint or signal led here.
    overlay_->deleteLater();
    overlay_ = nullptr;
}

void SlideStage::click(QPointF point) {
    const std::optional<NativeSlideEngine::Frame>& frame = engine_.current();
    if (!frame) {
        return;
    }
    const QRectF slide = slideRect(QRectF(rect()));
    if (slide.isEmpty() || !slide.contains(point)) {
        return;
    }
    const QPointF mapped((point.x() - slide.left()) / slide.width() * canvasWidth,
                         canvasHeight - (point.y() - slide.top()) / slide.height() * canvasHeight);
    for (const NativeSlideLink& link : frame->links) {
        const QRectF grown = link.frame.adjusted(-linkSlack, -linkSlack, linkSlack, linkSlack);
        if (!grown.contains(mapped)) {
            continue;
        }
        if (link.target) {
            engine_.move(SlideFrame{.index = *link.target, .step = 0});
        } else if (const std::optional<QUrl> url = openableUrl(link.url); url && openUrl) {
            openUrl(*url);
        }
        return;
    }
}

void SlideStage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (overlay_ != nullptr) {
        overlay_->setGeometry(rect());
    }
    containerResized();
}

void SlideStage::mousePressEvent(QMouseEvent* event) {
    click(event->position());
    event->accept();
}

void SlideStage::paintEvent(QPaintEvent*) {
    if (shownImage_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(shownImage_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    if (!target.contains(QRectF(rect()))) {
        // Nothing behind an opaque widget is drawn: the bars the slide leaves are black.
        painter.fillRect(rect(), Qt::black);
    }
    painter.drawImage(target, shownImage_);
}

void SlideStage::observeFrames() {
    frames_ = observeOnce([this] { (void)engine_.current(); },
                          [this] {
                              // The change may come mid-store: the stage reacts afterwards.
                              QTimer::singleShot(0, this, [this] {
                                  observeFrames();
                                  present();
                              });
                          });
}

void SlideStage::observeLook() {
    if (settings_ == nullptr) {
        return;
    }
    look_ = observeOnce(
        [this] {
            (void)settings_->chain();
            (void)settings_->motion();
            (void)settings_->showBezel();
        },
        [this] {
            QTimer::singleShot(0, this, [this] {
                observeLook();
                sync();
            });
        });
}

void SlideStage::observeBezelAppearance() {
    if (settings_ == nullptr) {
        return;
    }
    bezel_ = observeOnce(
        [this] {
            (void)settings_->bezelDepth();
            (void)settings_->bezelColor();
            (void)settings_->bezelReflectionSoftness();
            (void)settings_->glassReflection();
        },
        [this] {
            QTimer::singleShot(0, this, [this] {
                observeBezelAppearance();
                if (overlay_ != nullptr) {
                    overlay_->update();
                }
            });
        });
}

}  // namespace lumora
