// The live slide area of the document window. It shows the preview engine's current frame
// as a plain image, lays a `CRTSlideView` over it while the screen look or an ending fade
// needs the GPU, keeps the engine's width in step with its own size, tells the engine which
// screen layers to draw and follows the links clicked on the slide. Coordinates run from
// the top-left corner. Main thread only.
#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include "gpu/crt_renderer.h"
#include "look/visual_palette.h"
#include "platform/observation.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

class CRTEffectSetting;
class CRTSlideView;
class Deck;
class NativeSlideEngine;

// The end-of-presentation fade the stage shows on its slide.
struct StageEnding {
    std::optional<double> dimming;  // none when the slide ends nothing
    bool dimsBackground = true;
    bool dimsContent = true;
    bool operator==(const StageEnding&) const = default;

    // A fade of one of the two layers only.
    bool dimsOneLayer() const { return dimming && dimsBackground != dimsContent; }
};

// The fade of the slide at `index`: only the deck's last slide, when it ends the
// presentation, has one (its own dimming, else 0 when it keeps its content and 0.4 when
// not). Without such a slide both flags are on.
StageEnding stageEnding(const Deck& deck, std::optional<qsizetype> index);

class SlideStage : public QWidget {
  public:
    // The engine and the settings must outlive the stage; without settings there is no GPU
    // look at all.
    SlideStage(NativeSlideEngine& engine, const CRTEffectSetting* settings,
               std::optional<VisualPalette> palette, StageEnding ending, QWidget* parent = nullptr);
    ~SlideStage() override;

    // A new palette and ending from the document; the overlay follows.
    void setAppearance(std::optional<VisualPalette> palette, StageEnding ending);

    // The engine's pixel width for a stage `width` points wide at a backing scale (2 when
    // the stage has no window): clamped to 640…1600.
    static double enginePixels(double width, std::optional<double> scale);

    // The address a clicked link text opens: only valid "https", "http" and "mailto" ones.
    static std::optional<QUrl> openableUrl(const QString& text);

    // The GPU overlay while one is shown.
    CRTSlideView* overlay() const { return overlay_; }
    // The image last handed to the views.
    const QImage& shownImage() const { return shownImage_; }

    // Makes the renderer on first need; none when it cannot be made. Replaceable for tests.
    std::function<std::shared_ptr<CRTRenderer>()> makeRenderer;
    // Opens an outside address; replaceable for tests.
    std::function<void(const QUrl&)> openUrl;

    void containerResized();
    void sync();
    void present();
    // Follows the link under a point of the stage, if any.
    void click(QPointF point);
    void removeOverlay();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void install();
    void observeFrames();
    void observeLook();
    void observeBezelAppearance();
    void copyAppearanceInto(CRTSlideView& view) const;

    NativeSlideEngine& engine_;
    const CRTEffectSetting* settings_;
    std::optional<VisualPalette> palette_;
    StageEnding ending_;
    CRTSlideView* overlay_ = nullptr;  // a child of the stage
    std::shared_ptr<CRTRenderer> crt_;
    QImage shownImage_;
    ObservationHandle frames_;
    ObservationHandle look_;
    ObservationHandle bezel_;
};

}  // namespace lumora
