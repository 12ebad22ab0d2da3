// Image blocks in the text flow: sized from their modifiers, the room and the image slot,
// fitted or filling their box, aligned left or right or placed at a canvas position,
// clipped to rounded corners and drawn with their opacity.
#pragma once

#include "deck/block.h"
#include "render/blocks/kinds.h"
#include "render/slide/assets.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace lumora::NativeImageBlock {

struct Drawn {
    double height = 0;  // the box height the block takes in the flow
    QRectF frame;       // the drawn image, or the box of a filled image
};

// The block's height with `availableHeight` as its room: 270 points at most for an inline
// image, else 300, times its scale.
double measuredHeight(const Block& block, double availableHeight);

// Draws an image block at the top of `flow`. `slotSize` is the room images get in place of
// the flow's; `position` (the lower-left corner in reported canvas coordinates) overrides
// the one of the alternative text. Nothing when there is no image: the block takes no room.
std::optional<Drawn> drawImageBlock(QPainter& painter, const Block& block, const QRectF& flow,
                                    std::optional<QSizeF> slotSize, std::optional<QPointF> position,
                                    const QString& directory, const NativeSlideAssets* assets,
                                    QStringList& warnings);

// The position unchanged when absent or finite; otherwise a warning and no position.
std::optional<QPointF> validPlacement(std::optional<QPointF> position, QStringList& warnings);

// The block's height with the room left as its room.
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance);

// Draws the image at its placed position, if the caller moved it; nothing when there is
// no image.
DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context);

}  // namespace lumora::NativeImageBlock
