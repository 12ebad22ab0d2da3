// How the reader cut one text into its header and slide stretches, kept with the deck it
// gave. The next reading of an edited text starts from it: the stretches before the edit
// stand as they were, the cutting resumes at the edit and stops as soon as it meets the old
// cuts again in the same comment and fence state, and the stretches after that are the old
// ones moved by the lines the edit added or removed. A pure function of `text`: edits made
// to the deck's model afterwards do not touch it. Internal to the deck library.
#pragma once

#include "deck/fence_scanning.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class Slide;

struct DeckReading {
    // A run of body lines [begin, end): a slide unless every line is blank.
    struct Stretch {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::optional<std::size_t> separator;  // the "---" line that opened it
        bool blank = false;
        dialect::CommentScan scan;   // the comment and fence state before line `begin`
        std::weak_ptr<Slide> slide;  // what this reading made of it (none when blank)
    };

    QString text;
    // Where each line of `text` starts, in UTF-16 units.
    std::vector<qsizetype> lineStarts;
    // The first body line; the header was read from the lines before it and that one.
    std::size_t start = 0;
    // The last line the reading of the header looked at (at least `start`): an edit there or
    // before it may change the header.
    std::size_t headerReach = 0;
    std::vector<Stretch> stretches;

    // The first line of every slide, in order.
    std::vector<int> slideLines() const;
};

}  // namespace lumora
