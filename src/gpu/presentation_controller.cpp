#include "gpu/presentation_controller.h"

#include "engine/native_media_coordinator.h"
#include "engine/native_slide_timeline.h"
#include "look/crt_effect_setting.h"
#include "platform/freed_memory.h"
#include "platform/logging.h"
#include "platform/reduce_motion.h"
#include "platform/screen_list.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace lumora {

namespace {

const QString kDefaultAccent = QStringLiteral("#2DD4A8");

// A slide's media get a second to appear after a step; while they play, GIFs are followed
// at the display's pace and videos at 25 frames a second.
constexpr int kMediaWaitMilliseconds = 50;
constexpr int kMediaWaitAttempts = 20;
constexpr int kAnimationFrameMilliseconds = 16;
constexpr int kVideoFrameMilliseconds = 40;

}  // namespace

void PresentationFallbackWindow::show(const QImage& image) {
    image_ = image;
    update();
}

void PresentationFallbackWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    if (image_.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    painter.drawImage(target, image_);
}

PresentationController::PresentationController() = default;

PresentationController::~PresentationController() {
    if (isPresenting_) {
        stop();
    }
}

std::optional<PresentationController::KeyAction> PresentationController::action(
    int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            return KeyAction::stop;
        }
        return std::nullopt;
    }
    if (text.toLower() == QStringLiteral("x") || key == Qt::Key_X) {
        return KeyAction::switchScreen;
    }
    switch (key) {
        case Qt::Key_PageDown:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return KeyAction::next;
        case Qt::Key_PageUp:
        case Qt::Key_Left:
        case Qt::Key_Up:
            return KeyAction::previous;
        case Qt::Key_Escape:
            return KeyAction::stop;
        default:
            return std::nullopt;
    }
}

std::optional<double> PresentationController::duration(
    SlideTransition transition, bool isEnding, bool isBuildStep,
    std::optional<double> endingDuration,
    const std::optional<DocumentVisualConfiguration>& visualConfiguration) {
    if (isEnding && endingDuration) {
        return endingDuration;
    }
    if (visualConfiguration) {
        const auto found = visualConfiguration->transitions.find(rawValue(transition));
        const double seconds = found != visualConfiguration->transitions.end()
                                   ? found->second.duration
                                   : DocumentTransitionConfiguration::factory(transition).duration;
        return isBuildStep ? std::min(seconds * 0.6, 0.25) : seconds;
    }
    if (isBuildStep) {
        return std::min(seconds(transition) * 0.6, 0.25);
    }
    return std::nullopt;
}

QWindow* PresentationController::window() const {
    if (surface_) {
        return surface_.get();
    }
    return fallback_.get();
}

void PresentationController::placeWindow(QWindow& window, const QRect& geometry) {
    window.setTitle(windowTitle_);
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setGeometry(geometry);
    window.show();
    window.raise();
    window.requestActivate();
}

void PresentationController::start(const PresentationRequest& request, CRTEffectSetting& effects) {
    if (isPresenting_) {
        return;
    }
    perSlideTransitions_ = request.perSlideTransitions;
    ending_ = request.ending;
    slidePalettes_ = request.slidePalettes;
    visualConfiguration_ = request.visualConfiguration;
    engine_ = request.engine;
    preview_ = request.preview;
    frame_ = request.frame;
    windowTitle_ = request.windowTitle;
    const std::vector<DisplayScreen> screens = ScreenList::screens();
    if (request.screen != nullptr) {
        screenGeometry_ = request.screen->geometry();
    } else if (!screens.empty()) {
        screenGeometry_ = screens.back().geometry;
    } else {
        screenGeometry_ = QRect(0, 0, 1280, 720);
    }
    isPresenting_ = true;
    qApp->installEventFilter(this);
    startFrames(&effects, request.palette);
    if (onPresentingChanged) {
        onPresentingChanged();
    }
}

void PresentationController::startFrames(CRTEffectSetting* settings, const VisualPalette& palette) {
    try {
        crt_ = makeRenderer ? makeRenderer() : std::make_shared<CRTRenderer>();
    } catch (const std::exception& error) {
        startFallback(QString::fromUtf8(error.what()));
        return;
    }
    if (!crt_) {
        startFallback(QStringLiteral("sem renderizador"));
        return;
    }
    const std::optional<DocumentVisualConfiguration::Screen> screen =
        visualConfiguration_ ? std::optional(visualConfiguration_->screen) : std::nullopt;
    const std::optional<std::int64_t> layered =
        ending_.dimsBackground == ending_.dimsContent || !ending_.slideIndex
            ? std::nullopt
            : std::optional<std::int64_t>(*ending_.slideIndex);
    frames_ = SlideFrameStore::make(engine_, crt_, layered);
    surface_ = std::make_unique<PresentationSurface>(
        crt_, settings, palette, screen,
        visualConfiguration_ ? visualConfiguration_->transitions : TransitionConfigurations{});
    NativeSlideEngine::Screen layers;
    layers.themeLayers = true;
    if (screen) {
        layers.shaderOverlay = !active(screen->resolvedChain()).empty();
        layers.monitorBezel = screen->parameters().showBezel;
    } else if (settings != nullptr) {
        layers.shaderOverlay = settings->showBezel() || !active(settings->chain()).empty();
        layers.monitorBezel = settings->showBezel();
    }
    engine_->setScreen(layers);
    placeWindow(*surface_, screenGeometry_);
    enqueue([this](std::function<void()> done) { firstFrame(std::move(done)); });
}

std::vector<ShaderPass> PresentationController::passesFor(std::int64_t index) const {
    const VisualPalette palette =
        index >= 0 && index < static_cast<std::int64_t>(slidePalettes_.size())
            ? slidePalettes_[static_cast<size_t>(index)]
            : VisualPalette{kDefaultAccent, QString()};
    return resolvingPalette(surface_->effectChain(), palette);
}

void PresentationController::firstFrame(std::function<void()> done) {
    const NativeSlideTimeline timeline(engine_->deck(), engine_->mode());
    frame_ = timeline.normalized({frame_.index, 0}).value_or(frame_);
    engine_->move(frame_);
    surface_->pendingPasses = passesFor(frame_.index);
    const int session = session_;
    frames_->texture(frame_, [this, alive = std::weak_ptr<int>(alive_), session,
                              done = std::move(done)](TexturePtr texture) {
        if (alive.expired()) {
            return;
        }
        if (session != session_ || !surface_) {
            done();
            return;
        }
        if (!texture) {
            // A black window that answers only Escape would be all the user sees: show the
            // plain slides instead.
            stopFrames();
            startFallback(QStringLiteral("o primeiro quadro não pôde ser desenhado na GPU"));
            done();
            return;
        }
        PresentationSurface& surface = *surface_;
        if (surface.pendingPasses) {
            surface.passes = *std::exchange(surface.pendingPasses, std::nullopt);
        }
        surface.current = texture;
        applyEnding(surface, frame_, *frames_);
        surface.update();
        surface.applyMotionPolicy();
        followMedia();
        frames_->prefetchNeighbours(frame_, done);
    });
}

void PresentationController::startFallback(const QString& reason) {
    LUMORA_LOG(Warning, "PresentationController") << "Apresentação sem efeitos de tela:" << reason;
    crt_.reset();
    fallback_ = std::make_unique<PresentationFallbackWindow>();
    placeWindow(*fallback_, screenGeometry_);
    if (engine_->pixels() != SlideFrameStore::pixels) {
        engine_->setPixels(SlideFrameStore::pixels);
    }
    // The engine draws again whenever the slide's videos or GIFs move: show each drawing of
    // the frame on screen, so media keep playing without a GPU renderer too.
    engine_->onRendered = [this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired() || !fallback_ || !engine_) {
            return;
        }
        const std::optional<NativeSlideEngine::Frame>& current = engine_->current();
        if (current && current->slide == frame_ && !current->image.isNull()) {
            fallback_->show(current->image);
        }
    };
    enqueue([this, target = frame_](std::function<void()> done) {
        showFallback(target, std::move(done));
    });
}

void PresentationController::showFallback(SlideFrame target, std::function<void()> done) {
    engine_->move(target);
    const int session = session_;
    engine_->snapshot(
        target, SlideFrameStore::pixels, NativeSlideEngine::Layer::composite,
        [this, alive = std::weak_ptr<int>(alive_), session, target,
         done = std::move(done)](NativeSlideEngine::Snapshot snapshot) {
            if (alive.expired()) {
                return;
            }
            if (session == session_ && fallback_ && !snapshot.error && !snapshot.image.isNull()) {
                fallback_->show(snapshot.image);
                if (preview_ != nullptr) {
                    preview_->move({target.index, 0});
                }
            }
            done();
        });
}

void PresentationController::enqueue(Operation operation) {
    queue_.push_back(std::move(operation));
    if (!running_) {
        runNext();
    }
}

void PresentationController::runNext() {
    if (queue_.empty()) {
        running_ = false;
        return;
    }
    running_ = true;
    Operation operation = std::move(queue_.front());
    queue_.pop_front();
    const int session = session_;
    operation([this, alive = std::weak_ptr<int>(alive_), session] {
        if (!alive.expired() && session == session_) {
            runNext();
        }
    });
}

void PresentationController::navigate(int delta) {
    if (!isPresenting_ || delta == 0) {
        return;
    }
    if (surface_) {
        enqueue([this, delta](std::function<void()> done) {
            move(
                delta > 0,
                [this, delta] {
                    return NativeSlideTimeline(engine_->deck(), engine_->mode())
                        .advance(delta, frame_);
                },
                std::move(done));
        });
        return;
    }
    stepWithoutSurface(
        NativeSlideTimeline(engine_->deck(), engine_->mode()).advance(delta, frame_));
}

void PresentationController::stepWithoutSurface(std::optional<SlideFrame> target) {
    if (!target || *target == frame_) {
        return;
    }
    frame_ = *target;
    if (fallback_) {
        enqueue([this, target = *target](std::function<void()> done) {
            showFallback(target, std::move(done));
        });
    }
}

void PresentationController::select(int index) {
    if (!isPresenting_) {
        return;
    }
    if (surface_) {
        const bool forward = index >= frame_.index;
        enqueue([this, index, forward](std::function<void()> done) {
            move(
                forward,
                [this, index] {
                    return NativeSlideTimeline(engine_->deck(), engine_->mode())
                        .normalized({index, 0});
                },
                std::move(done));
        });
        return;
    }
    stepWithoutSurface(
        NativeSlideTimeline(engine_->deck(), engine_->mode()).normalized({index, 0}));
}

void PresentationController::move(bool forward, std::function<std::optional<SlideFrame>()> using_,
                                  std::function<void()> done) {
    if (!frames_ || !surface_) {
        done();
        return;
    }
    const std::optional<SlideFrame> target = using_();
    if (!target || *target == frame_) {
        done();
        return;
    }
    // The step keeps what it began with, whatever a stop does meanwhile.
    auto frames = frames_;
    auto renderer = crt_;
    const int session = session_;
    auto show = [this, alive = std::weak_ptr<int>(alive_), forward, target = *target, frames,
                 renderer, session, done](TexturePtr texture) {
        if (alive.expired()) {
            return;
        }
        if (session != session_ || !surface_ || !texture) {
            done();
            return;
        }
        PresentationSurface& surface = *surface_;
        const std::int64_t oldIndex = frame_.index;
        frame_ = target;
        engine_->move(target);
        surface.pendingPasses = passesFor(target.index);

        SlideTransition transition = SlideTransition::none;
        std::optional<double> seconds;
        bool terminalShutdown = false;
        bool terminalReveal = false;
        const std::optional<double> endingDuration =
            ending_.slideIndex ? std::optional(ending_.duration) : std::nullopt;
        if (target.index == oldIndex) {
            transition = perSlideTransitions_.buildTransition(target.index);
            seconds = duration(transition, false, true, endingDuration, visualConfiguration_);
        } else if (forward && ending_.slideIndex && *ending_.slideIndex == target.index) {
            transition = ending_.transition;
            seconds = duration(transition, true, false, endingDuration, visualConfiguration_);
            if (transition == SlideTransition::shutdown) {
                terminalReveal = ending_.showsContent;
                terminalShutdown = !ending_.showsContent;
            }
        } else {
            const auto& list = perSlideTransitions_.transitions;
            transition = target.index >= 0 && target.index < static_cast<std::int64_t>(list.size())
                             ? list[static_cast<size_t>(target.index)]
                             : SlideTransition::none;
            seconds = duration(transition, false, false, endingDuration, visualConfiguration_);
        }

        if (surface.endingDimming) {
            if (TexturePtr snapshot = surface.snapshotContent()) {
                if (!surface.pendingPasses) {
                    surface.pendingPasses = surface.passes;
                }
                surface.current = snapshot;
                surface.passes.clear();
            }
        }
        const bool cut =
            transition == SlideTransition::none || !surface.current || ReduceMotion::isOn();
        if (cut) {
            surface.outgoing.reset();
            surface.outgoingPasses.reset();
            surface.transition = SlideTransition::none;
            surface.transitionSeconds = 0;
            surface.terminalShutdown = false;
            surface.terminalReveal = false;
        } else {
            surface.outgoing = surface.current;
            surface.outgoingPasses = surface.passes;
            surface.transition = transition;
            surface.terminalShutdown = transition == SlideTransition::shutdown && terminalShutdown;
            surface.terminalReveal = transition == SlideTransition::shutdown && terminalReveal;
            surface.direction = forward ? 1.0f : -1.0f;
            surface.transitionStart = surface.clock();
            surface.transitionSeconds = seconds.value_or(lumora::seconds(transition));
        }
        if (surface.pendingPasses) {
            surface.passes = *std::exchange(surface.pendingPasses, std::nullopt);
        }
        surface.current = texture;
        applyEnding(surface, target, *frames);
        surface.update();
        surface.applyMotionPolicy();
        if (preview_ != nullptr) {
            preview_->move({target.index, 0});
        }
        followMedia();
        frames->prefetchNeighbours(target, done);
    };
    if (TexturePtr cached = frames->cachedTexture(*target)) {
        show(std::move(cached));
        return;
    }
    frames->texture(*target, show);
}

void PresentationController::switchScreen() {
    QWindow* shown = window();
    const std::vector<DisplayScreen> screens = ScreenList::screens();
    if (shown == nullptr || screens.size() < 2) {
        return;
    }
    const std::optional<size_t> index = ScreenList::indexAt(screens, shown->geometry().center());
    if (!index) {
        return;
    }
    screenGeometry_ = screens[(*index + 1) % screens.size()].geometry;
    shown->setGeometry(screenGeometry_);
}

void PresentationController::stopFrames() {
    ++session_;
    queue_.clear();
    running_ = false;
    mediaTask_.cancel();
    crt_.reset();
    if (surface_) {
        surface_->hide();
    }
    surface_.reset();
    fallback_.reset();
    frames_.reset();
    slidePalettes_.clear();
    if (engine_) {
        engine_->onRendered = nullptr;
        engine_->stopMedia();
    }
}

void PresentationController::applyEnding(PresentationSurface& surface, SlideFrame frame,
                                         const SlideFrameStore& frames) const {
    const bool ending = ending_.slideIndex && *ending_.slideIndex == frame.index;
    surface.endingDimming = ending ? std::optional(ending_.dimming) : std::nullopt;
    surface.endingDimsBackground = ending_.dimsBackground;
    surface.endingDimsContent = ending_.dimsContent;
    surface.endingLayers = frames.layerTextures(frame);
}

double PresentationController::mediaWidth() const {
    const std::vector<DisplayScreen> screens = ScreenList::screens();
    const std::optional<size_t> index = ScreenList::indexAt(screens, screenGeometry_.center());
    if (!index) {
        return 1280.0 * 2.0;
    }
    return screens[*index].geometry.width() * screens[*index].scale;
}

void PresentationController::followMedia() {
    mediaTask_.cancel();
    if (!engine_ || !surface_ || !crt_) {
        return;
    }
    mediaTask_ = CancellationSource();
    waitForMedia(mediaTask_.token(), mediaWidth(), 0);
}

void PresentationController::waitForMedia(CancellationToken cancellation, double width,
                                          int attempt) {
    if (cancellation.isCancelled() || !engine_) {
        return;
    }
    // Until the engine has drawn the shown slide, its coordinator may still hold the stopped
    // media of the slide before: they say nothing about this one.
    const NativeMediaCoordinator& media = engine_->media();
    const bool drawn = engine_->current() && engine_->current()->slide.index == frame_.index;
    const bool hasMedia = drawn && (!media.players().empty() || media.hasAnimations());
    if (!hasMedia && !(drawn && media.isPlaying()) && attempt < kMediaWaitAttempts) {
        QTimer::singleShot(kMediaWaitMilliseconds, this, [this, cancellation, width, attempt] {
            waitForMedia(cancellation, width, attempt + 1);
        });
        return;
    }
    if (hasMedia) {
        showMediaFrame(cancellation, width);
    }
}

void PresentationController::showMediaFrame(CancellationToken cancellation, double width) {
    if (cancellation.isCancelled() || !engine_ || !crt_) {
        return;
    }
    // The loop keeps the engine and renderer it began with; a stop cancels it.
    const SlideFrame shown = frame_;
    std::shared_ptr<NativeSlideEngine> engine = engine_;
    std::shared_ptr<CRTRenderer> renderer = crt_;
    engine->snapshot(
        shown, width, NativeSlideEngine::Layer::composite,
        [this, alive = std::weak_ptr<int>(alive_), cancellation, width, shown, engine,
         renderer](NativeSlideEngine::Snapshot snapshot) {
            if (alive.expired() || cancellation.isCancelled() || snapshot.error ||
                snapshot.image.isNull()) {
                return;
            }
            const TexturePtr texture = renderer->makeTexture(snapshot.image);
            if (!texture || cancellation.isCancelled() || frame_ != shown || !surface_ ||
                !frames_) {
                return;
            }
            PresentationSurface& surface = *surface_;
            // A transition still running keeps running towards the moving picture; otherwise
            // the picture replaces the still one as a cut.
            if (!surface.outgoing) {
                if (surface.pendingPasses) {
                    surface.passes = *std::exchange(surface.pendingPasses, std::nullopt);
                }
                surface.outgoingPasses.reset();
                surface.terminalShutdown = false;
                surface.terminalReveal = false;
                surface.transition = SlideTransition::none;
                surface.transitionSeconds = 0;
            }
            surface.current = texture;
            applyEnding(surface, shown, *frames_);
            surface.update();
            const NativeMediaCoordinator& media = engine->media();
            if (!media.isPlaying()) {
                return;
            }
            QTimer::singleShot(
                media.hasAnimations() ? kAnimationFrameMilliseconds : kVideoFrameMilliseconds, this,
                [this, cancellation, width] { showMediaFrame(cancellation, width); });
        });
}

void PresentationController::stop() {
    const bool wasPresenting = isPresenting_;
    qApp->removeEventFilter(this);
    stopFrames();
    isPresenting_ = false;
    engine_.reset();
    preview_ = nullptr;
    if (wasPresenting) {
        // The show's frames and textures were freed above, but the allocator keeps the
        // pages for later use: a 200-slide show would leave the program hundreds of
        // megabytes larger. Once the window's last deferred deletions have run, the free
        // pages go back to the system.
        QTimer::singleShot(0, [] { FreedMemory::returnToSystem(); });
    }
    if (wasPresenting && onPresentingChanged) {
        onPresentingChanged();
    }
}

bool PresentationController::eventFilter(QObject* watched, QEvent* event) {
    if (!isPresenting_) {
        return false;
    }
    if (event->type() == QEvent::Close && watched == window()) {
        stop();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // Key events reach the filter once per object on their way; act on the window's own.
    if (!watched->isWindowType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<KeyAction> mapped = action(key->key(), key->text(), key->modifiers());
    if (!mapped) {
        return false;
    }
    switch (*mapped) {
        case KeyAction::stop:
            stop();
            break;
        case KeyAction::switchScreen:
            switchScreen();
            break;
        case KeyAction::next:
            navigate(+1);
            break;
        case KeyAction::previous:
            navigate(-1);
            break;
    }
    return true;
}

}  // namespace lumora
