#include "engine/native_slide_engine.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_media_coordinator.h"
#include "engine/native_slide_asset_loader.h"
#include "render/slide/options.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr int animationRefreshMilliseconds = 16;
constexpr int videoRefreshMilliseconds = 40;

// Rounded half away from zero and kept within 1…8192; a width that is not finite draws
// at the canvas width.
int renderWidth(double pixels) {
    if (!std::isfinite(pixels)) {
        return 1280;
    }
    return int(std::clamp(std::round(pixels), 1.0, 8192.0));
}

bool sameFrames(const std::map<QString, QImage>& a, const std::map<QString, QImage>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second.cacheKey() == y.second.cacheKey();
    });
}

QString backgroundOf(const Deck& deck, const Slide& slide) {
    return NativeSlideOptions::resolve(deck, slide).backgroundImage.value;
}

}  // namespace

NativeSlideEngine::NativeSlideEngine(NativeSlideTimeline::Mode mode)
    : NativeSlideEngine(mode, Timing()) {}

NativeSlideEngine::NativeSlideEngine(NativeSlideTimeline::Mode mode, Timing timing)
    : report_(registrar_, int(Property::report), RenderReport{{}, QStringLiteral("Lumora")}),
      current_(registrar_, int(Property::current)),
      error_(registrar_, int(Property::error)),
      isReady_(registrar_, int(Property::isReady), false),
      frame_(registrar_, int(Property::frame)),
      pixels_(registrar_, int(Property::pixels), 1280.0),
      needsLayers_(registrar_, int(Property::needsLayers), false),
      screen_(registrar_, int(Property::screen)),
      deck_(std::make_shared<Deck>()),
      mode_(mode),
      timing_(timing),
      guard_(std::make_unique<QObject>()),
      assetLoader_(std::make_unique<NativeSlideAssetLoader>()),
      media_(std::make_unique<NativeMediaCoordinator>(timing.readinessTimeoutMilliseconds)) {
    drawTimer_ = new QTimer(guard_.get());
    drawTimer_->setSingleShot(true);
}

NativeSlideEngine::~NativeSlideEngine() {
    drawCancellation_.cancel();
    playbackCancellation_.cancel();
    media_.reset();
    assetLoader_.reset();
    guard_.reset();
}

NativeSlideTimeline NativeSlideEngine::timeline() const {
    return NativeSlideTimeline(deck_, mode_);
}

bool NativeSlideEngine::isValidIndex(qsizetype index) const {
    return index >= 0 && index < qsizetype(deck_->slides.peek().size());
}

QString NativeSlideEngine::directoryPath() const {
    return directory_ ? directory_->toLocalFile() : QString();
}

void NativeSlideEngine::setFrame(SlideFrame frame) {
    frame_.set(frame);
}

void NativeSlideEngine::setPixels(double pixels) {
    // A width that is not finite has no integer part to compare or draw at.
    if (!std::isfinite(pixels)) {
        return;
    }
    const double old = pixels_.peek();
    pixels_.set(pixels);
    if (std::trunc(old) != std::trunc(pixels)) {
        scheduleDraw(true, false);
    }
}

void NativeSlideEngine::setNeedsLayers(bool needsLayers) {
    if (needsLayers_.set(needsLayers)) {
        scheduleDraw(true, false);
    }
}

void NativeSlideEngine::setScreen(Screen screen) {
    if (screen_.set(screen)) {
        scheduleDraw(false, false);
    }
}

void NativeSlideEngine::update(std::shared_ptr<Deck> deck, const QString& source,
                               const std::optional<QUrl>& directory) {
    const bool changed = source != source_ || directory != directory_ || deck != deck_;
    const std::size_t oldCount = deck_->slides.peek().size();
    deck_ = deck ? std::move(deck) : std::make_shared<Deck>();
    source_ = source;
    directory_ = directory;
    if (!changed) {
        return;
    }
    DeckParser::refreshSourceLines(*deck_, source_);
    if (oldCount != deck_->slides.peek().size()) {
        measurements_.clear();
    }
    frame_.set(timeline().normalized(frame_.peek()).value_or(SlideFrame{0, 0}));
    report_.set(summaries_.make(*deck_, measurements_));
    scheduleDraw(true, false);
}

void NativeSlideEngine::move(SlideFrame to) {
    const std::optional<SlideFrame> normalized = timeline().normalized(to);
    if (!normalized || *normalized == frame_.peek()) {
        return;
    }
    const qsizetype oldIndex = frame_.peek().index;
    frame_.set(*normalized);
    if (onSelection) {
        onSelection(normalized->index, normalized->step);
    }
    scheduleDraw(false, normalized->index != oldIndex);
}

void NativeSlideEngine::scheduleDraw(bool debounced, bool leavingSlide) {
    drawCancellation_.cancel();
    drawCancellation_ = CancellationSource();
    if (leavingSlide) {
        media_->leaveSlide();
        preparedSlide_.reset();
    }
    const CancellationToken cancellation = drawCancellation_.token();
    drawTimer_->disconnect(guard_.get());
    QObject::connect(drawTimer_, &QTimer::timeout, guard_.get(), [this, cancellation] {
        if (!cancellation.isCancelled()) {
            draw(cancellation);
        }
    });
    drawTimer_->start(debounced ? timing_.debounceMilliseconds : 0);
}

void NativeSlideEngine::draw(CancellationToken cancellation) {
    const qsizetype index = frame_.peek().index;
    if (!isValidIndex(index)) {
        current_.set(std::nullopt);
        isReady_.set(true);
        return;
    }
    const std::shared_ptr<Slide> slide = deck_->slides.peek()[std::size_t(index)];
    assetLoader_->prepare(
        *slide, directory_, backgroundOf(*deck_, *slide), cancellation,
        [this, cancellation, slide](std::optional<NativeSlideAssets> prepared) {
            if (!prepared || cancellation.isCancelled()) {
                return;
            }
            auto assets = std::make_shared<NativeSlideAssets>(std::move(*prepared));
            media_->prepare(
                *slide, directory_, assets.get(), cancellation, [this, cancellation, assets] {
                    if (cancellation.isCancelled()) {
                        return;
                    }
                    const qsizetype shown = frame_.peek().index;
                    if (preparedSlide_ != shown) {
                        preparedSlide_ = shown;
                        media_->enterSlide(mode_ == NativeSlideTimeline::Mode::presentation);
                    }
                    followPlayback();
                    assets->warnings.append(media_->warnings());
                    assets->videoFrames = media_->frames();
                    compose(assets.get());
                });
        });
}

void NativeSlideEngine::compose(const NativeSlideAssets* assets) {
    const SlideFrame shown = frame_.peek();
    const NativeSlideTimeline::Visibility visibility = timeline().visibility(shown);
    const int width = renderWidth(pixels_.peek());
    const QString folder = directoryPath();
    const auto render = [&](Layer layer) {
        return renderer_.render(*deck_, int(shown.index), folder, {}, &visibility, assets, width,
                                layer, screen_.peek());
    };
    try {
        const NativeSlideRenderResult result = render(Layer::composite);
        Frame frame{shown,        result.image,    std::nullopt,
                    result.links, result.elements, result.warnings};
        if (needsLayers_.peek()) {
            const QImage background = render(Layer::background).image;
            const QImage content = render(Layer::content).image;
            frame.layers = SlideSnapshotLayers{background, content};
        }
        measurements_[shown.index] = {result.fit, result.titleShrunk, result.warnings};
        current_.set(std::move(frame));
        error_.set(std::nullopt);
        isReady_.set(true);
        // A keystroke's draw usually measures what the last one did: the report made when
        // the deck came in still holds, and its slides are not summarized again.
        if (!summaries_.isCurrent(*deck_, measurements_)) {
            report_.set(summaries_.make(*deck_, measurements_));
        }
        if (onRendered) {
            onRendered();
        }
    } catch (const std::exception& failure) {
        error_.set(QString::fromStdString(failure.what()));
        isReady_.set(true);
    }
}

void NativeSlideEngine::followPlayback() {
    playbackCancellation_.cancel();
    if (!media_->isPlaying()) {
        return;
    }
    playbackCancellation_ = CancellationSource();
    const CancellationToken cancellation = playbackCancellation_.token();
    QMetaObject::invokeMethod(
        guard_.get(),
        [this, cancellation] {
            refresh(cancellation, std::make_shared<std::map<QString, QImage>>());
        },
        Qt::QueuedConnection);
}

void NativeSlideEngine::refresh(CancellationToken cancellation,
                                std::shared_ptr<std::map<QString, QImage>> lastDrawn) {
    if (cancellation.isCancelled() || !isValidIndex(frame_.peek().index)) {
        return;
    }
    const auto next = [this, cancellation, lastDrawn] {
        if (cancellation.isCancelled() || !media_->isPlaying()) {
            return;
        }
        const int wait =
            media_->hasAnimations() ? animationRefreshMilliseconds : videoRefreshMilliseconds;
        QTimer::singleShot(wait, guard_.get(),
                           [this, cancellation, lastDrawn] { refresh(cancellation, lastDrawn); });
    };
    std::map<QString, QImage> frames = media_->frames();
    if (sameFrames(frames, *lastDrawn)) {
        next();
        return;
    }
    const std::shared_ptr<Slide> slide = deck_->slides.peek()[std::size_t(frame_.peek().index)];
    assetLoader_->prepare(*slide, directory_, backgroundOf(*deck_, *slide), cancellation,
                          [this, cancellation, lastDrawn, next,
                           frames = std::move(frames)](std::optional<NativeSlideAssets> assets) {
                              if (cancellation.isCancelled()) {
                                  return;
                              }
                              if (assets) {
                                  assets->videoFrames = frames;
                              }
                              compose(assets ? &*assets : nullptr);
                              *lastDrawn = frames;
                              next();
                          });
}

void NativeSlideEngine::snapshot(std::optional<SlideFrame> requested, double pixels, Layer layer,
                                 std::function<void(Snapshot)> done) {
    const auto deliver = [this](std::function<void(Snapshot)> done, Snapshot result) {
        QMetaObject::invokeMethod(
            guard_.get(), [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
    };
    const SlideFrame target =
        timeline().normalized(requested.value_or(frame_.peek())).value_or(frame_.peek());
    if (!isValidIndex(target.index)) {
        const QString description = QStringLiteral("O slide ") + QString::number(target.index + 1) +
                                    QStringLiteral(" não existe.");
        deliver(std::move(done),
                {QImage(), std::make_exception_ptr(NativeSlideEngineError(1, description))});
        return;
    }
    const std::shared_ptr<Slide> slide = deck_->slides.peek()[std::size_t(target.index)];
    assetLoader_->prepare(*slide, directory_, backgroundOf(*deck_, *slide), CancellationToken(),
                          [this, target, pixels, layer,
                           done = std::move(done)](std::optional<NativeSlideAssets> assets) {
                              if (!assets) {
                                  done({QImage(), std::make_exception_ptr(CancellationError())});
                                  return;
                              }
                              if (preparedSlide_ == target.index) {
                                  assets->videoFrames = media_->frames();
                              }
                              const NativeSlideTimeline::Visibility visibility =
                                  timeline().visibility(target);
                              try {
                                  const NativeSlideRenderResult result = renderer_.render(
                                      *deck_, int(target.index), directoryPath(), {}, &visibility,
                                      &*assets, renderWidth(pixels), layer, screen_.peek());
                                  done({result.image, nullptr});
                              } catch (...) {
                                  done({QImage(), std::current_exception()});
                              }
                          });
}

const RenderReport& NativeSlideEngine::measureAll() {
    const qsizetype count = qsizetype(deck_->slides.peek().size());
    const QString folder = directoryPath();
    for (qsizetype index = 0; index < count; ++index) {
        if (measurements_.contains(index)) {
            continue;
        }
        try {
            const NativeSlideRenderResult result = renderer_.render(
                *deck_, int(index), folder, {}, nullptr, nullptr, 1280, Layer::composite, {});
            measurements_[index] = {result.fit, result.titleShrunk, result.warnings};
        } catch (const std::exception&) {
            // A slide that cannot be drawn stays unmeasured.
        }
    }
    report_.set(summaries_.make(*deck_, measurements_));
    return report_.peek();
}

void NativeSlideEngine::stopMedia() {
    playbackCancellation_.cancel();
    media_->leaveSlide();
    preparedSlide_.reset();
}

void NativeSlideEngine::toggleMedia() {
    if (media_->isPlaying()) {
        media_->pause();
    } else {
        media_->play();
        followPlayback();
    }
}

bool NativeSlideEngine::isPlayingMedia() const {
    return media_->isPlaying();
}

}  // namespace lumora
