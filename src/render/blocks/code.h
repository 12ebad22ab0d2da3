// Code blocks: a dark card with an optional language label above a thin rule, then the
// code with keyword colouring. A build step may emphasise some lines and dim the others.
// Code of language "ascii" is a box-drawing diagram, set unwrapped in a font that fits.
#pragma once

#include "deck/block.h"
#include "render/blocks/kinds.h"
#include "render/slide/appearance.h"
#include "render/slide/visibility.h"
#include "render/text/styled_text.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace lumora {

namespace NativeCodeBlock {

// The label of the card: the block's language, else the slide's code language; "" for
// none, and for "text" in any letter case.
QString codeLanguage(const Block& block, const NativeSlideAppearance& appearance);

// The coloured code text for a text width, dimmed where the highlight does not reach.
StyledText codeTextLayout(const Block& block, double width, const NativeSlideAppearance& appearance,
                          const std::optional<NativeCodeHighlight>& highlight);

// The height of the card at a block width: the code, the label when there is one, and the
// insets. Measuring and drawing share it.
double neededHeight(const Block& block, double width, const NativeSlideAppearance& appearance);

// Draws the card at the top of `rect` and returns its needed height. A card taller than
// `rect` is cut at the rectangle and reported in the warnings.
double draw(QPainter& painter, const Block& block, const QRectF& rect,
            const NativeSlideAppearance& appearance, QStringList& warnings,
            const std::optional<NativeCodeHighlight>& highlight);

// The card's height at the run's width.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the card with the highlight the build step shows.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace NativeCodeBlock

}  // namespace lumora
