// Mermaid blocks: the diagram drawn in the slide's colours and fitted into the block, or a
// clear error box when the engine does not accept the text.
#pragma once

#include "render/blocks/kinds.h"
#include "render/diagram/renderer.h"

#include <QRectF>
#include <QStringList>

class QPainter;

namespace lumora::NativeDiagramBlock {

// The height an error box takes, however little room is left.
inline constexpr double failedHeight = 72;

// The diagram colours of a slide: its text, canvas and accent, with the signal colours
// after the accent in the palette.
NativeDiagramTheme diagramTheme(const NativeSlideAppearance& appearance);

// Draws the block at the top of `rect` and returns the height it takes; appends the
// source's warnings, a shrink warning when the diagram was cut down to the room left, or
// the error box's warning.
double draw(QPainter& painter, const Block& block, const QRectF& rect,
            const NativeSlideAppearance& appearance, QStringList& warnings);

// The block's height at the run's width and the room left.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace lumora::NativeDiagramBlock
