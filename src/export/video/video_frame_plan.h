// What the exported video shows and for how long: the timeline frames of presentation mode
// in order, the screen effect each is drawn with, the transition leading into each and its
// length, how long each is held, how the presentation's ending is shown, and how many video
// frames the whole export writes. Everything is counted in frames at 30 per second. Pure:
// nothing is drawn here.
#pragma once

#include "deck/per_slide_transition_resolver.h"
#include "deck/slide_transition.h"
#include "engine/slide_frame.h"
#include "export/export_services.h"
#include "look/crt_parameters.h"
#include "look/document_visual_configuration.h"
#include "look/effect_chain.h"

#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class Deck;
class Defaults;

// The screen look of every frame: the deck's own portable look when its header has one,
// else the caller's.
struct VideoLook {
    bool portable = false;  // the header has a "lumora-visual" entry, readable or not
    std::optional<DocumentVisualConfiguration> configuration;  // when it could be read
    std::vector<ShaderPass> passes;
    CRTParameters parameters;
    bool motion = true;
    bool operator==(const VideoLook&) const = default;
};

// How one timeline frame is played.
struct VideoFrameStep {
    SlideFrame frame;
    SlideTransition transition = SlideTransition::none;  // the transition into it
    int transitionFrames = 0;                            // 0 for the first frame and for "none"
    // Handed to the renderer for the transition and hold frames; absent outside a portable
    // look (the renderer then uses its own knob values).
    std::optional<DocumentTransitionConfiguration> configuration;
    std::vector<ShaderPass> chain;  // the look's passes with the slide's palette
    bool ending = false;            // the video ends after this frame's hold frames
    bool terminalShutdown = false;  // an ending that shuts the screen down
    std::optional<double> endingDimming;
    bool operator==(const VideoFrameStep&) const = default;
};

class VideoFramePlan {
  public:
    static constexpr int framesPerSecond = 30;

    // Parses the request's text and plans its video; `defaults` holds the user's stored
    // transition durations (read only outside a portable look).
    VideoFramePlan(const VideoExportRequest& request, const Defaults& defaults);

    const std::shared_ptr<const Deck>& deck() const { return deck_; }
    const VideoLook& look() const { return look_; }
    const std::vector<SlideFrame>& frames() const { return frames_; }
    // Video frames each timeline frame is held: ⌊seconds per slide × 30⌋, at least 1.
    int holdLength() const { return holdLength_; }
    // Every frame the plan would write, counted over the whole list before rendering (frames
    // the ending leaves out included).
    int totalFrames() const { return totalFrames_; }
    // How timeline frame `index` is played.
    VideoFrameStep step(std::size_t index) const;

    // ⌊seconds × 30⌋, 0 when negative or not finite.
    static int frameCount(double seconds);
    // The look of a parsed deck over the caller's chain and parameters.
    static VideoLook resolveLook(const Deck& deck, const std::vector<ShaderPass>& passes,
                                 const CRTParameters& parameters);

  private:
    double baseDuration(SlideTransition transition) const;

    VideoExportRequest request_;
    const Defaults& defaults_;
    std::shared_ptr<const Deck> deck_;
    VideoLook look_;
    std::vector<SlideFrame> frames_;
    PerSlideTransitionResolver resolver_;
    int holdLength_ = 1;
    int totalFrames_ = 0;
};

}  // namespace lumora
