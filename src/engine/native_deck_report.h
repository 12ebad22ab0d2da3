// A deck and what renders taught about its slides, made into the deck's report: one summary
// per slide and the deck's title. Pure functions of their arguments; they read the model,
// so they run on the main thread.
#pragma once

#include "deck/render_report.h"
#include "platform/observation.h"

#include <QStringList>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

namespace lumora {

class Deck;
class Slide;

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

// The same report, kept for one deck after another: a slide's summary is made again only
// when something it was made from changed (the slide's own fields, the deck's header
// entries, which its note style reads, whether it opens the deck), so a keystroke in a long deck
// summarizes the slides it touched and copies the rest.
class Summaries {
  public:
    RenderReport make(const Deck& deck, const std::map<qsizetype, Measurement>& measurements);
    // Whether make() would give again the report it gave last: the same deck with the same
    // slide list and header entries, nothing a summary was made from changed since, and the
    // same measurements. A draw that measured what it measured before keeps its report.
    bool isCurrent(const Deck& deck, const std::map<qsizetype, Measurement>& measurements) const;

  private:
    struct Entry {
        std::weak_ptr<const Slide> slide;
        bool opensDeck = false;
        SlideSummary summary;  // without position, line and measurements
        ObservationHandle handle;
        // Set by the observation, which runs on the thread that made the change.
        std::shared_ptr<std::atomic<bool>> changed;
        std::uint64_t generation = 0;  // the last make() that met the slide
    };
    std::unordered_map<const Slide*, Entry> entries_;
    std::uint64_t generation_ = 0;
    QStringList header_;  // the header entries the summaries were made with, key and value
    // What the last make() was given, and whether anything it read changed since (set by
    // the observations, which run on the thread that made the change).
    const Deck* madeFrom_ = nullptr;
    std::map<qsizetype, Measurement> measured_;
    std::shared_ptr<std::atomic<bool>> changedSince_ = std::make_shared<std::atomic<bool>>(true);
    ObservationHandle deckHandle_;  // the slide list and the header entries
};
// The first "title" entry trimmed, else the first slide's display title trimmed, else
// "Nova apresentação".
QString title(const Deck& deck);

}  // namespace NativeDeckReport

}  // namespace lumora
