// The table from block kind to the pair that measures and draws it. Every kind that takes
// room on a slide has one file in this folder with a `measureInFlow` and a `drawInFlow` of
// the shapes below, and one row in the table; a kind without a row (column
// markers) takes no room and draws nothing.
#pragma once

#include "deck/block.h"
#include "deck/block_kind.h"
#include "render/slide/appearance.h"
#include "render/slide/assets.h"
#include "render/slide/render_result.h"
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

// Where a block is measured: the width of its run, the room left below the block's top
// and the base size of titles in that run.
struct BlockRoom {
    double width = 0;
    double availableHeight = 0;
    double titleBase = 58;
};

// Where a block is drawn: `flow` starts at the block's top, is as wide as its run and as
// tall as the room left. `slotSize` is the room images get in place of the flow's.
struct BlockPlace {
    QRectF flow;
    double titleBase = 58;
    std::optional<QSizeF> slotSize;
};

// What drawing a block gives back. A block of height 0 took no room and reports no frame.
struct DrawnBlock {
    double height = 0;
    std::optional<QRectF> frame;     // its own frame, when not the flow's top `height` points
    std::optional<double> fontSize;  // titles and headings
};

struct BlockRoutines {
    double (*measureInFlow)(const Block& block, const BlockRoom& room,
                            const NativeSlideAppearance& appearance);
    DrawnBlock (*drawInFlow)(const Block& block, const BlockPlace& place,
                             BlockDrawingContext& context);
};

namespace BlockKinds {

// The pair of a kind, or none for kinds that take no room.
const BlockRoutines* routines(BlockKind kind);

}  // namespace BlockKinds

}  // namespace lumora
