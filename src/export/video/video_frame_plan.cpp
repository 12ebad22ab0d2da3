#include "export/video/video_frame_plan.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_slide_timeline.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace lumora {

namespace {

constexpr double standardSecondsPerSlide = 3.0;
// A build step runs its transition faster: 0.6 of the base duration, at most 0.25 s.
constexpr double buildStepShare = 0.6;
constexpr double buildStepLongest = 0.25;

double standardDuration(SlideTransition transition) {
    return DocumentTransitionConfiguration::factory(transition).duration;
}

}  // namespace

int VideoFramePlan::frameCount(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    return int(std::floor(seconds * framesPerSecond));
}

VideoLook VideoFramePlan::resolveLook(const Deck& deck, const std::vector<ShaderPass>& passes,
                                      const CRTParameters& parameters) {
    VideoLook look;
    const std::optional<QString> stored = deck.firstValue(QStringLiteral("lumora-visual"));
    if (!stored) {
        look.passes = passes;
        look.parameters = parameters;
        return look;
    }
    look.portable = true;
    // An unreadable entry still replaces the caller's look, by the plain standard screen.
    DocumentVisualConfiguration::Screen screen;
    auto decoded = DocumentVisualConfiguration::decodeMetadata(*stored);
    if (auto* configuration = std::get_if<DocumentVisualConfiguration>(&decoded)) {
        screen = configuration->screen;
        look.configuration = std::move(*configuration);
    }
    look.passes = screen.resolvedChain();
    look.parameters = screen.parameters();
    look.motion = screen.motion;
    return look;
}

VideoFramePlan::VideoFramePlan(const VideoExportRequest& request, const Defaults& defaults)
    : request_(request), defaults_(defaults), deck_(DeckParser::parse(request.source)) {
    look_ = resolveLook(*deck_, request.passes, request.parameters);
    frames_ = NativeSlideTimeline(deck_, NativeSlideTimeline::Mode::presentation).frames();
    resolver_ = PerSlideTransitionResolver(request.source, request.transition);
    const double seconds =
        std::isfinite(request.secondsPerSlide) ? request.secondsPerSlide : standardSecondsPerSlide;
    holdLength_ = std::max(1, frameCount(seconds));
    totalFrames_ = int(frames_.size()) * holdLength_;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
        totalFrames_ += step(i).transitionFrames;
    }
}

double VideoFramePlan::baseDuration(SlideTransition transition) const {
    if (!look_.portable) {
        return transition == SlideTransition::none ? 0.0 : seconds(transition, defaults_);
    }
    if (look_.configuration) {
        const auto found = look_.configuration->transitions.find(rawValue(transition));
        if (found != look_.configuration->transitions.end()) {
            return found->second.duration;
        }
    }
    return standardDuration(transition);
}

VideoFrameStep VideoFramePlan::step(std::size_t index) const {
    VideoFrameStep step;
    step.frame = frames_.at(index);
    const std::int64_t slide = step.frame.index;
    const DeckEnding& ending = request_.ending;
    step.ending = ending.slideIndex && *ending.slideIndex == slide;
    if (index > 0) {
        double duration = 0;
        if (frames_[index - 1].index == slide) {
            step.transition = resolver_.buildTransition(qsizetype(slide));
            duration = std::min(buildStepShare * baseDuration(step.transition), buildStepLongest);
        } else if (step.ending) {
            step.transition = ending.transition;
            duration =
                std::isfinite(ending.duration) ? ending.duration : baseDuration(step.transition);
        } else {
            step.transition = std::size_t(slide) < resolver_.transitions.size()
                                  ? resolver_.transitions[std::size_t(slide)]
                                  : SlideTransition::none;
            duration = baseDuration(step.transition);
        }
        if (!std::isfinite(duration)) {
            duration = standardDuration(step.transition);
        }
        step.transitionFrames = frameCount(duration);
    }
    if (look_.portable) {
        const auto found = look_.configuration
                               ? look_.configuration->transitions.find(rawValue(step.transition))
                               : TransitionConfigurations::const_iterator();
        step.configuration = look_.configuration && found != look_.configuration->transitions.end()
                                 ? found->second
                                 : DocumentTransitionConfiguration::factory(step.transition);
    }
    step.chain = std::size_t(slide) < request_.slidePalettes.size()
                     ? resolvingPalette(look_.passes, request_.slidePalettes[std::size_t(slide)])
                     : look_.passes;
    if (step.ending) {
        step.terminalShutdown = ending.transition == SlideTransition::shutdown;
        step.endingDimming = ending.dimming;
    }
    return step;
}

}  // namespace lumora
