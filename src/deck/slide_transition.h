// A transition between slides, between build steps and at the end of a presentation.
// `none` is an immediate cut. JSON and the ending directive carry the raw value; the deck
// header carries `headerValue`.
#pragma once

#include "deck/raw_enum.h"

#include <QString>

#include <array>

namespace lumora {

class Defaults;

enum class SlideTransition {
    none,
    phosphor,
    glitch,
    shutdown,
    interlace,
    snow,
    terminal,
    fade,
};

template <>
struct RawEnum<SlideTransition> {
    static constexpr std::array cases{
        SlideTransition::none,     SlideTransition::phosphor,  SlideTransition::glitch,
        SlideTransition::shutdown, SlideTransition::interlace, SlideTransition::snow,
        SlideTransition::terminal, SlideTransition::fade,
    };
    static constexpr std::array raws{"none",      "phosphor", "glitch",   "shutdown",
                                     "interlace", "snow",     "terminal", "fade"};
};

// The form written into the deck header: "false" for `none`, the raw value otherwise.
QString headerValue(SlideTransition transition);

// Reads a header value; never fails. "true", "push", "move" and "channel" mean `fade`; a
// parameter list after "(" is ignored; anything unknown is `none`.
SlideTransition slideTransitionFromHeaderValue(const QString& value);

// The application-wide duration of a transition of this kind, in seconds: the number saved
// under "<raw value>.duration" in the JSON object stored under "transitionKnobValues", else
// 7 s for `terminal`, 0.3 s for the others, and 0 for `none`. Reads the store on every call.
double seconds(SlideTransition transition, const Defaults& defaults);
// The standard duration, whatever the settings hold: 0 for `none`, 7 s for `terminal`,
// 0.3 s for the others.
double standardSeconds(SlideTransition transition);
// The same, read from the user's standard store.
double seconds(SlideTransition transition);

}  // namespace lumora
