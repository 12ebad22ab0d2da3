// Where a deck's text names the media it shows: for each reference the media plan lists
// (NativeSlideMediaPlan) the place it is written in its block's own lines, and the header's
// and the slides' background pictures. What rewrites references in the text (the package
// save, the dialect Markdown export) finds them here.
#pragma once

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace lumora {
class Deck;
class Slide;
}  // namespace lumora

namespace lumora::MediaOccurrences {

struct Line {
    QString text;
    int location = 0;  // UTF-16 offset of the line in the whole text
    bool operator==(const Line&) const = default;
};
struct Occurrence {
    int location = 0;  // UTF-16 range of the path in the whole text
    int length = 0;
    QString path;  // as written
    bool operator==(const Occurrence&) const = default;
};

// The lines of a text, split at any line break, a leading byte-order mark left out.
std::vector<Line> sourceLines(const QString& markdown);
// Block index → half-open range of line indexes holding the block's source lines.
std::map<int, std::pair<int, int>> blockSpans(const Slide& slide, const std::vector<Line>& lines);
// Every place the deck read from `lines` names a medium it shows, in text order.
std::vector<Occurrence> find(const Deck& deck, const std::vector<Line>& lines);

}  // namespace lumora::MediaOccurrences
