// Where the lines of one piece of slide text break. The stage's text builder and the HTML
// page's writer walk the same Markdown and ask this one rule, so both break the same lines:
// a Markdown line break, a "<br>" tag and the edge of a block element written in the text
// (or of a block of HTML) are asked for as the walk meets them and written only before the
// next piece of text. So breaks at the very end of a text are dropped, a "<br>" at the end
// of a source line breaks that line once, an edge breaks a line only when the line holds
// text, a paragraph after another begins after an empty line, and a new line does not
// begin with the white space that followed a break.
#pragma once

#include <QString>

#include <algorithm>

namespace lumora {

class TextLineBreaks {
  public:
    // The end of a source line or a Markdown hard break; it adds nothing right after a
    // "<br>", which has already broken the line.
    void lineBreak() {
        if (!afterBreakTag_) {
            ++pending_;
        }
        afterBreakTag_ = false;
    }
    // A "<br>" tag.
    void breakTag() {
        ++pending_;
        afterBreakTag_ = true;
    }
    // A line break that stands as it is: one between lines of a block of HTML.
    void hardBreak() { ++pending_; }
    // The start or end of a block element, or of a block of HTML.
    void blockEdge() { edge_ = true; }
    // The start of a Markdown block after another one (two paragraphs of a quote): the
    // text that follows begins after an empty line.
    void paragraphBreak() { paragraph_ = true; }

    // Text follows: the number of line breaks to write before it. The text loses the spaces
    // a new line would begin with; when nothing is left, nothing is written and the breaks
    // wait for the next text.
    int beforeText(QString& text) {
        if (startsLine()) {
            qsizetype blank = 0;
            while (blank < text.size() && (text.at(blank) == u' ' || text.at(blank) == u'\t')) {
                ++blank;
            }
            text.remove(0, blank);
            if (text.isEmpty()) {
                return 0;
            }
        }
        return beforeContent();
    }

    // Something other than text follows (code, a picture, a formula).
    int beforeContent() {
        int breaks = pending_;
        if (edge_ && lineHasText_) {
            breaks = std::max(breaks, 1);
        }
        if (paragraph_ && lineHasText_) {
            breaks = std::max(breaks, 2);
        }
        pending_ = 0;
        edge_ = false;
        paragraph_ = false;
        afterBreakTag_ = false;
        lineHasText_ = true;
        return breaks;
    }

  private:
    bool startsLine() const { return !lineHasText_ || pending_ > 0 || edge_ || paragraph_; }

    int pending_ = 0;
    bool edge_ = false;
    bool paragraph_ = false;
    bool lineHasText_ = false;
    bool afterBreakTag_ = false;
};

}  // namespace lumora
