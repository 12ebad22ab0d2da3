// The frames a deck is shown in and what each frame reveals. Building lists show their
// items one at a time and code blocks step through their line highlights; once a slide has
// had a build step, every later block of it comes in as a step of its own. Preview and
// export show every step at once; only presentation steps through them.
#pragma once

#include "engine/slide_frame.h"
#include "render/slide/visibility.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class Deck;
class Slide;

class NativeSlideTimeline {
  public:
    enum class Mode {
        preview,       // every slide, one frame each, first highlights
        presentation,  // eligible slides, one frame per build step
        export_,       // eligible slides, one frame each, last highlights
    };
    using Visibility = NativeSlideVisibility;
    using CodeHighlight = NativeCodeHighlight;

    NativeSlideTimeline(std::shared_ptr<const Deck> deck, Mode mode);

    const std::shared_ptr<const Deck>& deck() const { return deck_; }
    Mode mode() const { return mode_; }

    // The slides shown in this mode, ascending.
    std::vector<std::int64_t> eligibleSlideIndices() const;
    // Every frame in showing order.
    std::vector<SlideFrame> frames() const;
    // The nearest valid frame; none when no slide is eligible.
    std::optional<SlideFrame> normalized(SlideFrame frame) const;
    // The next (direction above 0) or previous (below 0) frame; stops at both ends.
    std::optional<SlideFrame> advance(int direction, SlideFrame from) const;
    // What a frame shows.
    Visibility visibility(SlideFrame frame) const;
    // Whether the list items of a slide come in one at a time.
    bool buildsLists(const Slide& slide) const;

    // A code-highlight value: "2, 4-6" gives two ranges, "all" (in any case) every line,
    // nothing usable no line; an empty value every line.
    static CodeHighlight codeHighlight(const QString& value);

  private:
    struct Event;
    std::vector<Event> events(std::int64_t index) const;

    std::shared_ptr<const Deck> deck_;
    Mode mode_;
};

}  // namespace lumora
