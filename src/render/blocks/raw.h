// Raw blocks: a raw block whose whole text is one "$$…$$" formula is a display formula; a
// <pre> element is drawn as a code block of its text as written; one
// that holds HTML (a line with a comment, a style sheet, a script) shows its words as body
// text, and warns when its HTML holds something the stage leaves out (a picture, a frame, a
// style sheet…); a directive the reader did not know is not drawn, and reaching the drawing
// earns it a warning.
#pragma once

#include "render/blocks/kinds.h"

#include <QString>

#include <memory>

namespace lumora {

// The warning for a raw block that reaches the drawing.
QString rawBlockWarning(const Block& block);

namespace NativeRawBlock {

// A raw block that is one <pre> element, as the code block that shows its text as written
// (the same identifier); null for any other raw block.
std::unique_ptr<Block> preformattedCode(const Block& block);

// The display formula's height, or that of the block's words; 0 for a directive.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the display formula or the block's words, and warns about what it does not draw.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace NativeRawBlock

}  // namespace lumora
