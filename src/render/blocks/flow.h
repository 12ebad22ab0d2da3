// Draws runs of content blocks one below the other, and rows of columns, recording the
// frame of every block that takes room, the link areas of text and the warnings. Each
// block is drawn by the pair its kind has in the block kind table.
#pragma once

#include "deck/block.h"
#include "render/blocks/kinds.h"
#include "render/slide/sections.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace lumora::NativeBlockDrawing {

void renderBlocks(const BlockList& blocks, const QRectF& rect, BlockDrawingContext& context,
                  double titleBase, bool verticallyCentered, std::optional<QSizeF> slotSize);

void renderColumns(const std::vector<ColumnGroup>& groups, const QRectF& rect,
                   BlockDrawingContext& context, double titleBase, std::optional<QSizeF> slotSize);

// The warning naming a picture of running text or of an image row that the slide shows
// nowhere, or not whole, for want of room.
QString leftOutPicture(const QString& path);

}  // namespace lumora::NativeBlockDrawing
