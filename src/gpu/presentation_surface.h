// The full-screen picture of a presentation when the GPU renderer is available: a window that
// draws the current slide through the look, the running transition from the outgoing slide,
// the ending fade and the bezel, up to 60 times a second while something moves. It holds no
// slide logic: the presentation controller writes its state fields, then asks for a draw
// (`update()`) and `applyMotionPolicy()`.
#pragma once

#include <QOpenGLWindow>

#include "gpu/crt_renderer.h"
#include "look/document_visual_configuration.h"
#include "look/visual_palette.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class CRTEffectSetting;

class PresentationSurface : public QOpenGLWindow {
  public:
    // The look comes from the document's screen configuration when given, else from the
    // settings, else it is empty with default parameters and no motion. The palette, when
    // given, is written into the chain.
    PresentationSurface(std::shared_ptr<CRTRenderer> renderer, const CRTEffectSetting* settings,
                        const std::optional<VisualPalette>& palette,
                        const std::optional<DocumentVisualConfiguration::Screen>& screen,
                        TransitionConfigurations transitions);
    ~PresentationSurface() override;

    // State the owner writes.
    std::vector<ShaderPass> passes;
    std::optional<std::vector<ShaderPass>> pendingPasses;
    std::optional<std::vector<ShaderPass>> outgoingPasses;
    bool terminalShutdown = false;
    bool terminalReveal = false;
    std::optional<double> endingDimming;
    bool endingDimsBackground = true;
    bool endingDimsContent = true;
    std::optional<SlideTextureLayers> endingLayers;
    TexturePtr current;
    TexturePtr outgoing;
    SlideTransition transition = SlideTransition::none;
    float direction = 1;
    double transitionStart = 0;
    double transitionSeconds = 0;

    // The media clock in seconds; a monotonic clock unless a test sets another.
    std::function<double()> clock;

    const std::shared_ptr<CRTRenderer>& renderer() const { return renderer_; }
    const std::vector<ShaderPass>& effectChain() const { return effectChain_; }
    const CRTParameters& parameters() const { return parameters_; }
    bool motion() const { return motion_; }
    double started() const { return started_; }

    // Draws continuously while an animated chain is shown with motion allowed, or while a
    // transition runs; otherwise draws once and waits for the next change.
    void applyMotionPolicy();
    bool isAnimating() const { return animating_; }
    // The document's configuration of a transition (its factory setting when the document
    // has none), or none when the surface was made without a document configuration.
    std::optional<DocumentTransitionConfiguration> transitionConfiguration(
        SlideTransition kind) const;
    // The frame the next draw shows; a transition that has run its course ends here, as it
    // does when drawn. None without a current slide.
    std::optional<FrameInput> nextFrame();
    // A new texture of the current slide's size holding what is shown now, without the
    // bezel; none without a current slide or when it cannot be made.
    TexturePtr snapshotContent();

  protected:
    void initializeGL() override;
    void paintGL() override;

  private:
    FrameInput frameAt(float progress) const;
    float progressNow() const;

    std::shared_ptr<CRTRenderer> renderer_;
    std::vector<ShaderPass> effectChain_;
    CRTParameters parameters_;
    bool motion_ = false;
    TransitionConfigurations transitionConfigurations_;
    bool usesPortableTransitions_ = false;
    double started_ = 0;
    bool animating_ = true;
    TexturePtr target_;
    unsigned readFramebuffer_ = 0;
};

}  // namespace lumora
