// A deck and what renders taught about its slides, made into the deck's report: one summary
// per slide and the deck's title. Pure functions of their arguments; they read the model,
// so they run on the main thread.
#pragma once

#include "deck/render_report.h"

#include <QStringList>

#include <map>

namespace lumora {

class Deck;

namespace NativeDeckReport {

// What one render of a slide taught.
struct Measurement {
    double fit = 1;
    bool titleShrunk = false;
    QStringList warnings;
    bool operator==(const Measurement&) const = default;
};

// One summary per slide in deck order; measurements of indexes outside the deck are ignored.
RenderReport make(const Deck& deck, const std::map<qsizetype, Measurement>& measurements);
// The first "title" entry trimmed, else the first slide's display title trimmed, else
// "Nova apresentação".
QString title(const Deck& deck);

}  // namespace NativeDeckReport

}  // namespace lumora
