// The writer's canonical forms as UTF-8 lines, shared by the reader (which records them)
// and the writer (which compares them). Internal to the deck library.
#pragma once

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "deck/text_bridge.h"

namespace lumora::dialect {

deck_text::Lines headerLines(const Deck& deck);
// Blocks that still match their stored canonical lines share those lines (and their source
// lines with `preferRaw`) instead of converting fresh ones.
QStringList slideLines(const Slide& slide, bool preferRaw);
deck_text::Lines blockLines(const Block& block);

}  // namespace lumora::dialect
