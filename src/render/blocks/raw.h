// Raw blocks: a raw block whose whole text is one "$$…$$" formula is a display formula;
// any other one is text the renderer does not draw, and reaching the drawing with visible
// text earns it a warning.
#pragma once

#include "render/blocks/kinds.h"

#include <QString>

namespace lumora {

// The warning for a raw block that reaches the drawing.
QString rawBlockWarning(const Block& block);

namespace NativeRawBlock {

// The display formula's height; 0 for any other raw block.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the display formula, or warns about visible text it does not draw.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace NativeRawBlock

}  // namespace lumora
