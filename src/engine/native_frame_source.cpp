#include "engine/native_frame_source.h"

#include "deck/deck.h"
#include "engine/native_gif_animation.h"
#include "render/slide/options.h"

#include <QMetaObject>

namespace lumora {

NativeFrameSource::NativeFrameSource(std::shared_ptr<const Deck> deck,
                                     std::optional<QUrl> directory, int width, Screen screen,
                                     NativeSlideTimeline::Mode mode)
    : deck_(std::move(deck)),
      directory_(std::move(directory)),
      width_(width),
      screen_(screen),
      timeline_(deck_, mode) {}

bool NativeFrameSource::isValidIndex(qsizetype index) const {
    return index >= 0 && index < qsizetype(deck_->slides.peek().size());
}

void NativeFrameSource::assets(
    qsizetype index, std::function<void(const NativeSlideAssets*, std::exception_ptr)> done) {
    if (const auto found = prepared_.find(index); found != prepared_.end()) {
        done(&found->second, nullptr);
        return;
    }
    const std::shared_ptr<Slide> slide = deck_->slides.peek()[std::size_t(index)];
    const QString background = NativeSlideOptions::resolve(*deck_, *slide).backgroundImage.value;
    loader_.prepare(*slide, directory_, background, CancellationToken(),
                    [this, index, done = std::move(done)](std::optional<NativeSlideAssets> ready) {
                        if (!ready) {
                            done(nullptr, std::make_exception_ptr(CancellationError()));
                            return;
                        }
                        const auto stored = prepared_.insert_or_assign(index, std::move(*ready));
                        done(&stored.first->second, nullptr);
                    });
}

void NativeFrameSource::hasAnimatedImages(
    SlideFrame frame, std::function<void(std::optional<bool>, std::exception_ptr)> done) {
    if (!isValidIndex(frame.index)) {
        done(std::nullopt, std::make_exception_ptr(NativeFrameSourceError()));
        return;
    }
    assets(frame.index,
           [done = std::move(done)](const NativeSlideAssets* prepared, std::exception_ptr error) {
               if (!prepared) {
                   done(std::nullopt, error);
                   return;
               }
               bool animated = false;
               for (const auto& [path, image] : prepared->images) {
                   animated = animated || image.animation != nullptr;
               }
               done(animated, nullptr);
           });
}

void NativeFrameSource::image(SlideFrame frame, Layer layer, std::optional<double> mediaTime,
                              std::function<void(Result)> done) {
    if (!isValidIndex(frame.index)) {
        done({QImage(), std::make_exception_ptr(NativeFrameSourceError())});
        return;
    }
    assets(frame.index, [this, frame, layer, mediaTime, done = std::move(done)](
                            const NativeSlideAssets* prepared, std::exception_ptr error) {
        if (!prepared) {
            done({QImage(), error});
            return;
        }
        NativeSlideAssets copy = *prepared;
        std::map<QString, qsizetype> positions;
        if (mediaTime) {
            for (const auto& [path, image] : copy.images) {
                if (!image.animation) {
                    continue;
                }
                const qsizetype index =
                    image.animation->position(*mediaTime, copy.loopingGIFPaths.contains(path))
                        .index;
                positions[path] = index;
                const QImage picture = image.animation->frame(index);
                if (picture.isNull()) {
                    copy.videoFrames.erase(path);
                } else {
                    copy.videoFrames[path] = picture;
                }
            }
            if (timedImage_ && timedImage_->frame == frame && timedImage_->layer == layer &&
                timedImage_->positions == positions) {
                done({timedImage_->image, nullptr});
                return;
            }
        }
        const NativeSlideTimeline::Visibility visibility = timeline_.visibility(frame);
        const QString folder = directory_ ? directory_->toLocalFile() : QString();
        try {
            const NativeSlideRenderResult result = renderer_.render(
                *deck_, int(frame.index), folder, {}, &visibility, &copy, 1280, layer, screen_);
            if (mediaTime) {
                timedImage_ = TimedImage{frame, layer, std::move(positions), result.image};
            }
            done({result.image, nullptr});
        } catch (...) {
            done({QImage(), std::current_exception()});
        }
    });
}

}  // namespace lumora
