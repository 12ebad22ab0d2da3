// Which transition runs into each slide and between the build steps of each slide. A slide
// overrides the deck's global transition with a line of its own, "[.slide-transition: snow]"
// or "[.build-transition: fade]"; the resolver reads those lines once from the deck text
// and is then an immutable value held by a presentation or an export while it runs.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "deck/slide_transition.h"

namespace lumora {

class Slide;

struct PerSlideTransitionResolver {
    // The transitions that can run between two build steps of one slide.
    static constexpr std::array inPlace{SlideTransition::none, SlideTransition::fade,
                                        SlideTransition::phosphor};

    // One entry per slide of the source, hidden slides included: the transition into it.
    std::vector<SlideTransition> transitions;
    // One entry per slide: its own build-step transition, absent when it sets none.
    std::vector<std::optional<SlideTransition>> buildTransitions;

    // Empty lists: what an owner holds before it has a deck.
    PerSlideTransitionResolver() = default;
    PerSlideTransitionResolver(const QString& source, SlideTransition globalTransition);

    // The transition between build steps of the slide at `index`: its own when set, else its
    // slide transition when that can run in place, else fade; none outside the lists.
    SlideTransition buildTransition(qsizetype index) const;

    bool operator==(const PerSlideTransitionResolver&) const = default;

  private:
    // The value of the slide's last directive `name` as a transition; absent when none.
    static std::optional<SlideTransition> localTransition(const Slide& slide, const QString& name);
    // The value of a line that holds only the directive `name`, lower-cased and trimmed.
    static std::optional<QString> directiveValue(const QString& line, const QString& name);
};

}  // namespace lumora
