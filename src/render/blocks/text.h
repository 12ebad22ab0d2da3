// Titles and headings, and paragraphs of text: their styled text measured at the run's
// width, and drawn with their link areas and formula warnings. The slide's title is drawn
// over an accent glow. Quotes draw the same text inside their card.
#pragma once

#include "render/blocks/kinds.h"
#include "render/text/block_text.h"
#include "render/text/frame.h"

#include <QRectF>

#include <vector>

namespace lumora::NativeTextBlock {

// A title or heading written without words ("##"): an empty line at its size.
bool isEmptyLine(const Block& block);

// The text's height at the room's width: at least 1.25 times its base font size, or 0
// for a block of HTML tags alone (or a comment, or a style sheet), which shows nothing.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the text at the top of the flow; titles and headings report their font size.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

// Appends the link rectangles of drawn text (drawing space, origin top-left) to the render's
// links, as the render reports them. Every text the slide draws reports its links.
void reportLinks(const std::vector<TextLinkRect>& rects, std::vector<NativeSlideLink>& links);
// Each picture drawn in the block's text as an element of its own.
void reportPictures(const std::vector<TextPictureRect>& rects, const Block& block,
                    std::vector<NativeSlideElement>& elements);

// Draws laid-out text of `block` into `textRect` and records its links and formula warnings.
void drawText(const Block& block, const NativeTextBlocks::Layout& layout, const QRectF& textRect,
              BlockDrawingContext& context);

}  // namespace lumora::NativeTextBlock
