// Section slides divide a deck into numbered parts. Every slide gets the number and short
// name of the part it belongs to, and from them the default badge and breadcrumb of its
// chrome.
#pragma once

#include "deck/slide_layout.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace lumora {

class Deck;

class NativeSlideSections {
  public:
    struct Position {
        std::int64_t number = 0;  // 0: the slide comes before the first section
        QString name;             // the section's slug
        bool operator==(const Position&) const = default;
    };

    explicit NativeSlideSections(const Deck& deck);

    // One position per slide of the deck, in deck order.
    const std::vector<Position>& positions() const { return positions_; }

    // "part-01/introducao" inside a section; "deck/overview" before the first one or for
    // an index outside the deck.
    QString crumb(int index) const;
    // "PART 01" on a section slide, "1.6" on the sixth slide of the deck inside section 1,
    // empty before the first section or outside the deck. `layout` is the slide's
    // effective layout.
    QString badge(int index, SlideLayout layout) const;

    // The short name of a section title: leading number dropped, diacritics folded away,
    // lower case, words of ASCII letters and digits joined with "-".
    static QString slug(const QString& title);

  private:
    const Position* at(int index) const;

    std::vector<Position> positions_;
};

}  // namespace lumora
