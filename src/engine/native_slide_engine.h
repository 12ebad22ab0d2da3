// Keeps the picture of one position of a deck current. It holds the deck, its source text
// and folder, the position shown, the pixel width and the screen flags, and publishes the
// last rendered frame, an error text, a ready flag and the deck's report. Edits, width and
// layer changes draw 0.18 s after the last of a burst; navigation and screen changes draw
// at once; a newer request cancels the older one, and a superseded draw publishes nothing.
// While the slide's media play, a refresh loop redraws whenever a media picture changes.
// An observable object of the main thread.
#pragma once

#include "deck/render_report.h"
#include "engine/native_deck_report.h"
#include "engine/native_slide_timeline.h"
#include "engine/slide_frame.h"
#include "look/slide_texture_layers.h"
#include "platform/cancellation.h"
#include "platform/observation.h"
#include "render/slide/renderer.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QObject;
class QTimer;

namespace lumora {

class Deck;
class NativeMediaCoordinator;
class NativeSlideAssetLoader;
struct NativeSlideAssets;

// A snapshot of a slide that does not exist. Code 1.
class NativeSlideEngineError : public std::runtime_error {
  public:
    static constexpr const char* domain = "Lumora.NativeSlideEngine";

    NativeSlideEngineError(int code, const QString& description)
        : std::runtime_error(description.toStdString()), code_(code) {}
    int code() const { return code_; }
    QString localizedDescription() const { return QString::fromStdString(what()); }

  private:
    int code_;
};

class NativeSlideEngine {
  public:
    enum class Property : int {
        report,
        current,
        error,
        isReady,
        frame,
        pixels,
        needsLayers,
        screen
    };
    using Layer = NativeSlideRenderer::Layer;
    using Screen = NativeSlideRenderer::Screen;

    struct Frame {
        SlideFrame slide;
        QImage image;                               // the composite
        std::optional<SlideSnapshotLayers> layers;  // when layers were asked for
        std::vector<NativeSlideLink> links;
        std::vector<NativeSlideElement> elements;
        QStringList warnings;
        bool operator==(const Frame&) const = default;
    };

    // An image, or the error that stopped it.
    struct Snapshot {
        QImage image;
        std::exception_ptr error;
    };

    // How long bursts are waited out and how long a video may take to become ready.
    struct Timing {
        int debounceMilliseconds = 180;
        int readinessTimeoutMilliseconds = 15'000;
    };

    explicit NativeSlideEngine(NativeSlideTimeline::Mode mode);
    NativeSlideEngine(NativeSlideTimeline::Mode mode, Timing timing);
    ~NativeSlideEngine();
    NativeSlideEngine(const NativeSlideEngine&) = delete;
    NativeSlideEngine& operator=(const NativeSlideEngine&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // Observed state. `report` and `current` announce every store; the others only changes.
    const RenderReport& report() const { return report_.get(); }
    const std::optional<Frame>& current() const { return current_.get(); }
    const std::optional<QString>& error() const { return error_.get(); }
    // True once a draw first reached its end; never false again.
    bool isReady() const { return isReady_.get(); }
    SlideFrame frame() const { return frame_.get(); }
    double pixels() const { return pixels_.get(); }
    bool needsLayers() const { return needsLayers_.get(); }
    Screen screen() const { return screen_.get(); }

    // Stores the position without drawing; navigation goes through move().
    void setFrame(SlideFrame frame);
    // A change of the integer part draws after 0.18 s; a width that is not finite is ignored.
    void setPixels(double pixels);
    // A change draws after 0.18 s.
    void setNeedsLayers(bool needsLayers);
    // A change draws at once.
    void setScreen(Screen screen);

    const std::shared_ptr<Deck>& deck() const { return deck_; }
    const QString& source() const { return source_; }
    const std::optional<QUrl>& directory() const { return directory_; }
    NativeSlideTimeline::Mode mode() const { return mode_; }
    NativeMediaCoordinator& media() { return *media_; }
    NativeSlideAssetLoader& assetLoader() { return *assetLoader_; }

    // A new deck, source and folder; when anything changed, the report is rebuilt and a
    // draw follows after 0.18 s.
    void update(std::shared_ptr<Deck> deck, const QString& source,
                const std::optional<QUrl>& directory);
    // Navigates; a new slide leaves the old slide's media at once and draws at once.
    void move(SlideFrame to);
    // Renders any frame (the current one when none) without touching the published state,
    // and calls `done` on the main thread with the image or the error.
    void snapshot(std::optional<SlideFrame> frame, double pixels, Layer layer,
                  std::function<void(Snapshot)> done);
    // Measures every slide not measured yet (1280 wide, no assets) and returns the report.
    const RenderReport& measureAll();
    void stopMedia();
    void toggleMedia();
    bool isPlayingMedia() const;

    std::function<void()> onRendered;
    std::function<void(qsizetype index, qsizetype step)> onSelection;

  private:
    void scheduleDraw(bool debounced, bool leavingSlide);
    void draw(CancellationToken cancellation);
    void compose(const NativeSlideAssets* assets);
    void followPlayback();
    void refresh(CancellationToken cancellation,
                 std::shared_ptr<std::map<QString, QImage>> lastDrawn);
    bool isValidIndex(qsizetype index) const;
    QString directoryPath() const;
    NativeSlideTimeline timeline() const;

    ObservationRegistrar registrar_;
    Tracked<RenderReport, ChangePolicy::always> report_;
    Tracked<std::optional<Frame>, ChangePolicy::always> current_;
    Tracked<std::optional<QString>> error_;
    Tracked<bool> isReady_;
    Tracked<SlideFrame> frame_;
    Tracked<double> pixels_;
    Tracked<bool> needsLayers_;
    Tracked<Screen> screen_;

    std::shared_ptr<Deck> deck_;
    QString source_;
    std::optional<QUrl> directory_;
    NativeSlideTimeline::Mode mode_;
    Timing timing_;
    NativeSlideRenderer renderer_;
    std::map<qsizetype, NativeDeckReport::Measurement> measurements_;
    NativeDeckReport::Summaries summaries_;
    std::optional<qsizetype> preparedSlide_;

    std::unique_ptr<QObject> guard_;  // owns the timers; drops callbacks once the engine is gone
    QTimer* drawTimer_ = nullptr;
    CancellationSource drawCancellation_;
    CancellationSource playbackCancellation_;
    std::unique_ptr<NativeSlideAssetLoader> assetLoader_;
    std::unique_ptr<NativeMediaCoordinator> media_;
};

}  // namespace lumora
