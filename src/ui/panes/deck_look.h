// The deck header's look entries as the panes read them: the accent (checked), the
// background and the slide transition (as written), and the accent of the panes' controls.
#pragma once

#include "deck/slide_transition.h"

#include <QColor>
#include <QString>

namespace lumora {

class Deck;

namespace ui {

// The first "accent" when it is "#RRGGBB" (either case, as written), else "#2DD4A8".
QString deckAccent(const Deck& deck);
// The first "background" as written; empty when there is none.
QString deckBackground(const Deck& deck);
// The first "slide-transition" read as a transition; none when missing or unknown.
SlideTransition deckTransition(const Deck& deck);
// The deck accent made legible against the window: the colour of lamps, knobs and swatches.
QColor deckControlAccent(const Deck& deck);

}  // namespace ui
}  // namespace lumora
