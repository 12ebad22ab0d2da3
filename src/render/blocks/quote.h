// Quotes: their text inside a faint accent card with a bar on its left edge. The card's
// insets are shared by measuring and drawing.
#pragma once

#include "render/blocks/kinds.h"

namespace lumora::NativeQuoteBlock {

inline constexpr double kLeftInset = 27;  // the bar and the room beside it
inline constexpr double kRightInset = 24;
inline constexpr double kTopInset = 14;
inline constexpr double kBottomInset = 14;
inline constexpr double kBarWidth = 3;

// The text's height at the room's width less the insets, plus the insets.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the card, cut at the room left, and the text inside it.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace lumora::NativeQuoteBlock
