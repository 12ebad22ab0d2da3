// Paragraphs: a paragraph made of images alone is a grid of image rows, any other one is
// text.
#pragma once

#include "render/blocks/kinds.h"

namespace lumora::NativeParagraphBlock {

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace lumora::NativeParagraphBlock
