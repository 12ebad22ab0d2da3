// Slide images for the video export: a frame of the timeline, a layer and optionally a
// media time, at which every animated GIF of the slide shows its frame for that time. Each
// slide's images are prepared once per export; while nothing on the slide moves between
// timed requests, the last timed image is handed back instead of drawing again. Main thread.
#pragma once

#include "engine/native_slide_asset_loader.h"
#include "engine/native_slide_timeline.h"
#include "engine/slide_frame.h"
#include "render/slide/renderer.h"

#include <QImage>
#include <QUrl>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lumora {

class Deck;

class NativeFrameSourceError : public std::runtime_error {
  public:
    enum class Case { missingSlide };
    NativeFrameSourceError() : std::runtime_error("O slide pedido para a exportação não existe.") {}
    Case errorCase() const { return Case::missingSlide; }
    QString localizedDescription() const { return QString::fromUtf8(what()); }
};

class NativeFrameSource {
  public:
    using Layer = NativeSlideRenderer::Layer;
    using Screen = NativeSlideRenderer::Screen;
    // The image, or the error that stopped it (NativeFrameSourceError, a cancellation, a
    // render error).
    struct Result {
        QImage image;
        std::exception_ptr error;
    };

    // Frames are drawn 1280 pixels wide; `width` is kept for the caller.
    NativeFrameSource(std::shared_ptr<const Deck> deck, std::optional<QUrl> directory, int width,
                      Screen screen, NativeSlideTimeline::Mode mode);

    int width() const { return width_; }

    // Calls `done` on the main thread.
    void image(SlideFrame frame, Layer layer, std::optional<double> mediaTime,
               std::function<void(Result)> done);
    // Whether the slide of `frame` has an animated GIF, at any build step; `done` gets the
    // answer or the error.
    void hasAnimatedImages(SlideFrame frame,
                           std::function<void(std::optional<bool>, std::exception_ptr)> done);

  private:
    struct TimedImage {
        SlideFrame frame;
        Layer layer = Layer::composite;
        std::map<QString, qsizetype> positions;
        QImage image;
    };

    void assets(qsizetype index,
                std::function<void(const NativeSlideAssets*, std::exception_ptr)> done);
    bool isValidIndex(qsizetype index) const;

    std::shared_ptr<const Deck> deck_;
    std::optional<QUrl> directory_;
    int width_;
    Screen screen_;
    NativeSlideTimeline timeline_;
    NativeSlideRenderer renderer_;
    NativeSlideAssetLoader loader_;
    std::map<qsizetype, NativeSlideAssets> prepared_;
    std::optional<TimedImage> timedImage_;
};

}  // namespace lumora
