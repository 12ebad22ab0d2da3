// Anchors, addresses and revisions of a deck. An anchor is a digest of the canonical form
// the writer gives a slide or a block, never of its source text, so it survives edits the
// canonical form absorbs (trailing spaces, extra blank lines) and changes whenever the
// written part would change. The deck's revision is the same digest over the whole
// written document. Nothing is cached: every call digests the model as it is now.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "deck/deck_address.h"

namespace lumora {

class Block;
class Deck;
class Slide;

// Where an address was found in the current deck.
struct DeckPosition {
    qsizetype slide = 0;
    std::optional<qsizetype> block;
    bool operator==(const DeckPosition&) const = default;
};

namespace DeckRevision {

// The first 12 bytes of the SHA-256 of the text's UTF-8 bytes: 24 lower-case hex digits.
QString digest(const QString& text);

// The anchor of a slide: the digest of its canonical lines joined with "\n".
QString anchor(const Slide& slide);
// The anchor of a block: the digest of its canonical lines joined with "\n".
QString anchor(const Block& block);
// The digest of the whole written document.
QString revision(const Deck& deck);

// The address of the slide at `slideIndex`; nothing for an index outside the slides.
std::optional<DeckAddress> addressOfSlide(qint64 slideIndex, const Deck& deck);
// The address of a block; nothing unless both indices are valid.
std::optional<DeckAddress> addressOfBlock(qint64 blockIndex, qint64 slideIndex, const Deck& deck);

// The current position of the addressed part: the stored position when its anchor still
// matches there, else the one place in the whole deck whose anchor matches. Nothing when no
// place or more than one matches: an ambiguous anchor is never resolved to either.
std::optional<DeckPosition> locate(const DeckAddress& address, const Deck& deck);

// The anchors of every slide and of every block of a deck as it stands, digested once, for
// callers that locate many addresses in one deck.
struct Anchors {
    std::vector<QString> slides;
    std::vector<std::vector<QString>> blocks;  // per slide, per block

    static Anchors of(const Deck& deck);
};
// `locate` over anchors taken earlier: the same answer as locating in the deck they were
// taken from.
std::optional<DeckPosition> locate(const DeckAddress& address, const Anchors& anchors);

}  // namespace DeckRevision
}  // namespace lumora
