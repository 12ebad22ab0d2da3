// The only writer of the deck dialect, and the definition of the canonical form of every
// header, slide and block. A part whose fresh canonical form still equals the one recorded
// when it was read is written from its source lines, so untouched text comes back byte for
// byte and only what an edit changed is rewritten. Output is lines without terminators.
#pragma once

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"

#include <QStringList>

#include <functional>

namespace lumora {

class DeckWriter {
  public:
    DeckWriter() = delete;

    // The whole document.
    static QStringList lines(const Deck& deck);

    // What the writer makes of one slide: untouched (written from `raw`), or else its lines
    // with untouched blocks from their source, slideLines(slide, true).
    struct SlideText {
        bool untouched = false;
        QStringList lines;
    };
    static SlideText slideText(const Slide& slide);
    // The whole document, taking each slide's SlideText from `known`, which must give what
    // slideText would (a caller that tracks its slides knows it without writing them: a
    // slide unchanged since it was read is untouched).
    static QStringList lines(const Deck& deck,
                             const std::function<SlideText(const Slide&)>& known);
    // The canonical header.
    static QStringList headerLines(const Deck& deck);
    // One slide without separator or surrounding blank lines. With `preferRaw` false, its
    // canonical form; with true, each untouched block is written from its source lines.
    static QStringList slideLines(const Slide& slide, bool preferRaw);
    // The canonical form of one block.
    static QStringList blockLines(const Block& block);
    // The lines a slide contributes to the document: its source lines when untouched, else
    // an optional leading blank, its lines and one blank line.
    static QStringList slideOutput(const Slide& slide, bool leadingBlank);
};

}  // namespace lumora
