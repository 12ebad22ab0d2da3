// Drawing one video frame from slide images: the GPU screen-effect renderer provides it
// (transitions, effect chain, bezel, ending). Without one, `StraightFrameRendering` shows
// each slide image as it is.
#pragma once

#include "deck/slide_transition.h"
#include "look/crt_parameters.h"
#include "look/document_visual_configuration.h"
#include "look/effect_chain.h"

#include <QImage>

#include <deque>
#include <optional>
#include <vector>

namespace lumora {

struct VideoFrameRequest {
    const QImage* from = nullptr;  // the outgoing slide (the current one on hold frames)
    const QImage* to = nullptr;    // the current slide
    float progress = 1.0f;         // f ÷ n during a transition, 1 on hold frames
    SlideTransition transition = SlideTransition::none;
    float direction = 1.0f;
    const std::vector<ShaderPass>* passes = nullptr;
    const std::vector<ShaderPass>* outgoingPasses = nullptr;  // during transitions only
    bool terminalShutdown = false;
    bool terminalReveal = false;
    std::optional<double> endingDimming;
    bool endingDimsBackground = false;
    bool endingDimsContent = false;
    // The ending slide's background and content drawn apart, when only one of them dims.
    const QImage* endingBackground = nullptr;
    const QImage* endingContent = nullptr;
    bool composeBezel = true;
    const std::optional<DocumentTransitionConfiguration>* transitionConfiguration = nullptr;
    CRTParameters parameters;
    bool motion = true;
    float time = 0.0f;  // frames written so far ÷ 30
};

class VideoFrameRendering {
  public:
    virtual ~VideoFrameRendering() = default;
    // The frame, 1280 × 720 and opaque; a null image when it cannot be drawn.
    virtual QImage render(const VideoFrameRequest& request) = 0;

    // Frames in flight: `submit` starts drawing a frame (the request's images need not
    // outlive the call) and `take` returns the oldest submitted frame not yet taken, as
    // `render` would have, waiting for it. A renderer that can overlap drawing one frame
    // with reading back another says how many it keeps going; the standard draws each frame
    // as it is submitted.
    virtual int framesInFlight() const { return 1; }
    virtual void submit(const VideoFrameRequest& request) { drawn_.push_back(render(request)); }
    virtual QImage take() {
        QImage frame = std::move(drawn_.front());
        drawn_.pop_front();
        return frame;
    }

  private:
    std::deque<QImage> drawn_;
};

// Each frame is the current slide image itself: no effect, no transition.
class StraightFrameRendering final : public VideoFrameRendering {
  public:
    QImage render(const VideoFrameRequest& request) override;
};

}  // namespace lumora
