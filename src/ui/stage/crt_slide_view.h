// The GPU view that shows one slide image through the current screen look: the stage lays it
// over its plain image. It draws with a renderer its owner hands it, at 60 frames a second
// only while an active chain moves and the desktop allows motion, else on request.
#pragma once

#include <QOpenGLWidget>

#include "gpu/crt_renderer.h"
#include "look/slide_texture_layers.h"
#include "look/visual_palette.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

class CRTEffectSetting;

class CRTSlideView : public QOpenGLWidget {
  public:
    // The settings must outlive the view; no source, no ending and both dims flags on.
    CRTSlideView(std::shared_ptr<CRTRenderer> renderer, const CRTEffectSetting& settings,
                 std::optional<VisualPalette> palette, QWidget* parent = nullptr);
    ~CRTSlideView() override;

    // The slide as uploaded by show(); none when the upload failed.
    const TexturePtr& source() const { return source_; }
    const std::optional<SlideTextureLayers>& endingLayers() const { return endingLayers_; }

    // Uploads the image as the new source and, when both upload, the layers (else none are
    // kept), then draws at once.
    void show(const QImage& image, const std::optional<SlideSnapshotLayers>& layers);
    // Chooses continuous or on-demand drawing; owners call it again after changing the look
    // or the ending fields. Reads the chain and the motion flag as tracked accesses.
    void applyMotionPolicy();
    bool isAnimating() const { return animating_; }
    // Stops continuous drawing (before the owner removes the view).
    void pause() { animating_ = false; }

    std::optional<VisualPalette> palette;
    std::optional<double> endingDimming;
    bool endingDimsBackground = true;
    bool endingDimsContent = true;
    // The media clock in seconds; replaceable for tests.
    std::function<double()> clock;

    // The frame the next draw hands the renderer; none without a source.
    std::optional<FrameInput> nextFrame() const;

  protected:
    void initializeGL() override;
    void paintGL() override;

  private:
    std::shared_ptr<CRTRenderer> renderer_;
    const CRTEffectSetting& settings_;
    TexturePtr source_;
    std::optional<SlideTextureLayers> endingLayers_;
    TexturePtr target_;
    unsigned readFramebuffer_ = 0;
    double started_ = 0;
    bool animating_ = false;
};

}  // namespace lumora
