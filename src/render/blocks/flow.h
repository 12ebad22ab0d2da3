// Draws runs of content blocks one below the other, and rows of columns, recording the
// frame of every block that takes room, the link areas of text and the warnings.
#pragma once

#include "deck/block.h"
#include "render/slide/appearance.h"
#include "render/slide/assets.h"
#include "render/slide/render_result.h"
#include "render/slide/sections.h"
#include "render/slide/visibility.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <map>
#include <optional>
#include <vector>

class QPainter;

namespace lumora {

// What every block drawing of one render shares: the painter, the slide's look, the
// caller's inputs and the lists the drawing appends to.
struct BlockDrawingContext {
    QPainter& painter;
    const NativeSlideAppearance& appearance;
    const QString& directory;
    const std::map<QUuid, QPointF>& imagePositions;
    const NativeSlideAssets* assets = nullptr;
    const NativeSlideVisibility* visibility = nullptr;
    std::vector<NativeSlideElement>& elements;
    std::vector<NativeSlideLink>& links;
    QStringList& warnings;
};

namespace NativeBlockDrawing {

void renderBlocks(const BlockList& blocks, const QRectF& rect, BlockDrawingContext& context,
                  double titleBase, bool verticallyCentered, std::optional<QSizeF> slotSize);

void renderColumns(const std::vector<ColumnGroup>& groups, const QRectF& rect,
                   BlockDrawingContext& context, double titleBase, std::optional<QSizeF> slotSize);

}  // namespace NativeBlockDrawing

}  // namespace lumora
