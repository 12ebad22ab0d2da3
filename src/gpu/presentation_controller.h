// The full-screen presentation of one document window: a borderless window on the chosen
// screen showing the slides through the GPU look (a PresentationSurface fed by a
// SlideFrameStore), stepped by keys through build steps and slides with their transitions,
// and, when no renderer can be made, the same slides as plain images; either way the shown
// slide's videos and GIFs keep moving. Navigation steps run one after another; each holds
// the store, surface and renderer it began with, so stopping in the middle of a step is safe.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRasterWindow>

#include "gpu/presentation_request.h"
#include "gpu/presentation_surface.h"
#include "gpu/slide_frame_store.h"
#include "platform/cancellation.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace lumora {

// The slide as a plain image, centred on black: the show without a GPU renderer.
class PresentationFallbackWindow : public QRasterWindow {
  public:
    void show(const QImage& image);
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

class PresentationController : public QObject, public PresentationControlling {
  public:
    enum class KeyAction { stop, switchScreen, next, previous };

    // Makes the presentation's renderer; the standard one unless a test supplies another.
    std::function<std::shared_ptr<CRTRenderer>()> makeRenderer;

    PresentationController();
    ~PresentationController() override;

    bool isPresenting() const override { return isPresenting_; }
    void start(const PresentationRequest& request, CRTEffectSetting& effects) override;
    void stop() override;
    void select(int index) override;
    void navigate(int delta) override;

    // Ctrl stands for the Command key of other systems: Ctrl+Return stops, Ctrl with any other
    // key passes on; "x" moves to the next screen; Page Down, Right and Down go forward; Page
    // Up, Left and Up go back; Escape stops. Other keys pass on.
    static std::optional<KeyAction> action(int key, const QString& text,
                                           Qt::KeyboardModifiers modifiers);
    // The seconds a step's transition lasts, or none for the transition's own length: the
    // ending's duration for the ending, else the document's (a build step at most 0.25 s and
    // 0.6 of it), else, without a document configuration, only build steps are shortened.
    static std::optional<double> duration(
        SlideTransition transition, bool isEnding, bool isBuildStep,
        std::optional<double> endingDuration,
        const std::optional<DocumentVisualConfiguration>& visualConfiguration);

    // What the show is made of now (tests and the notes read these).
    SlideFrame frame() const { return frame_; }
    QWindow* window() const;
    PresentationSurface* surface() const { return surface_.get(); }
    PresentationFallbackWindow* fallback() const { return fallback_.get(); }
    const std::shared_ptr<SlideFrameStore>& frames() const { return frames_; }
    // Whether no step is queued or running.
    bool isIdle() const { return !running_ && queue_.empty(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Operation = std::function<void(std::function<void()> done)>;

    void startFrames(CRTEffectSetting* settings, const VisualPalette& palette);
    void startFallback(const QString& reason);
    void showFallback(SlideFrame target, std::function<void()> done);
    // Without GPU frames a step only moves the position and, with the plain view, shows it.
    void stepWithoutSurface(std::optional<SlideFrame> target);
    void stopFrames();
    void switchScreen();
    // Keeps the shown slide's videos and GIFs moving: waits up to a second for its media,
    // then, while they play, draws the slide again at the screen's real width and shows it.
    void followMedia();
    void waitForMedia(CancellationToken cancellation, double width, int attempt);
    void showMediaFrame(CancellationToken cancellation, double width);
    // The screen's width times its scale; 1280 × 2 when the show's screen is unknown.
    double mediaWidth() const;
    // The shown frame's ending fields, as every way of showing it sets them.
    void applyEnding(PresentationSurface& surface, SlideFrame frame,
                     const SlideFrameStore& frames) const;
    void enqueue(Operation operation);
    void runNext();
    void firstFrame(std::function<void()> done);
    void move(bool forward, std::function<std::optional<SlideFrame>()> target,
              std::function<void()> done);
    std::vector<ShaderPass> passesFor(std::int64_t index) const;
    void placeWindow(QWindow& window, const QRect& geometry);

    bool isPresenting_ = false;
    std::unique_ptr<PresentationSurface> surface_;
    std::unique_ptr<PresentationFallbackWindow> fallback_;
    std::shared_ptr<NativeSlideEngine> engine_;
    NativeSlideEngine* preview_ = nullptr;
    std::shared_ptr<SlideFrameStore> frames_;
    std::shared_ptr<CRTRenderer> crt_;
    SlideFrame frame_;
    PerSlideTransitionResolver perSlideTransitions_;
    DeckEnding ending_;
    std::vector<VisualPalette> slidePalettes_;
    std::optional<DocumentVisualConfiguration> visualConfiguration_;
    QRect screenGeometry_;
    QString windowTitle_;
    CancellationSource mediaTask_;
    std::deque<Operation> queue_;
    bool running_ = false;
    // Raised by every stop: steps that began before it finish without touching the show.
    int session_ = 0;
    // Callbacks hold it weakly: a controller released while work is pending is never touched.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lumora
