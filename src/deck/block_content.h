// Which fields of a block its written form carries: a text (titles, headings, paragraphs,
// quotes, code, diagrams, raw stretches) or list entries (bullets and numbered lists). The
// other kinds carry neither; text or entries given to them would be lost when written.
#pragma once

#include "deck/block_kind.h"

namespace lumora::BlockContent {

bool carriesText(BlockKind kind);
bool carriesItems(BlockKind kind);

}  // namespace lumora::BlockContent
