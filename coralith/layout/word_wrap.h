// The greedy word wrap of the card-like layouts (requirement boxes, C4 cards, kanban
// cards): words are split at the ordinary space and never broken, except that a line may also
// break between the characters of a script written without spaces (ideographs, kana, Hangul),
// where the pieces join with no space; a word meeting an empty line stands alone; otherwise
// the line grows by a space and the word while its measured width stays within the wrapping
// width. Once the finished lines reach the limit minus one, the word that did not fit becomes
// the last line and later words are dropped, without an ellipsis, unless the options ask to
// mark the cut: then the last line holds what fits of the rest and ends with "…".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "coralith/layout/text_measurer.h"

namespace coralith {

struct WordWrap {
    // What a text without words (empty, or ordinary spaces only) gives.
    enum class WhenEmpty { noLines, textAsIs };

    double width = 0;     // a candidate line fits while its measured width is at most this
    double fontSize = 0;  // the size every candidate line is measured at
    int maxLines = 1;     // below 1 gives no lines at all
    WhenEmpty whenEmpty = WhenEmpty::noLines;
    // A text longer than the lines allow ends its last line with "…", shortened to fit.
    bool markCut = false;

    bool operator==(const WordWrap&) const = default;
};

// At most `options.maxLines` lines. Only the width of the measured size is read; a word
// standing alone on a line is never measured.
std::vector<std::string> wrapWords(std::string_view text, const WordWrap& options,
                                   const TextMeasurer& measure);

// The text's own line breaks kept ("<br>" and the others label text is read with), each
// line it writes shown as label text is and wrapped as wrapWords does: at most
// `options.maxLines` lines in all. When the limit leaves written lines out and the options ask
// to mark the cut, the last line ends with "…". A text with no break, tag or character code
// wraps exactly as wrapWords wraps it.
std::vector<std::string> wrapWrittenLines(std::string_view text, const WordWrap& options,
                                          const TextMeasurer& measure);

// The line whole when it fits `width` at `fontSize`, else cut and ended with "…" so that it
// fits, at least one character kept before the mark: for a word too long for its line.
std::string fittedWithEllipsis(std::string line, double width, double fontSize,
                               const TextMeasurer& measure);

}  // namespace coralith
