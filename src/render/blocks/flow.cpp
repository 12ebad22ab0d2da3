#include "render/blocks/flow.h"

#include "render/blocks/measurement.h"
#include "render/blocks/raw.h"
#include "render/media/image_placement.h"
#include "render/media/slide_plan.h"

#include <algorithm>

namespace lumora::NativeBlockDrawing {
namespace {

using NativeSlideMeasurement::kBlockGap;
using NativeSlideRendering::reportedFrame;

const QString kOverflow = QStringLiteral("Conteúdo excede a área visível do slide.");

// The pictures of blocks left out for want of room are named: none vanishes unsaid.
void warnLeftOut(BlockList::const_iterator from, BlockList::const_iterator to,
                 BlockDrawingContext& context) {
    for (auto block = from; block != to; ++block) {
        for (const NativeSlideReference& reference :
             NativeSlideMediaPlan::blockReferences(**block)) {
            if (reference.place == NativeSlideReference::Place::text ||
                NativeImagePlacement::parse(reference.item.alt).isInline) {
                context.warnings.append(NativeBlockDrawing::leftOutPicture(reference.item.path));
            }
        }
    }
}

// Where a run starts: at the top, or centred in `rect` when asked, warning when it does
// not fit.
double runTop(const BlockList& blocks, const QRectF& rect, BlockDrawingContext& context,
              double titleBase, bool verticallyCentered) {
    if (!verticallyCentered) {
        return rect.top();
    }
    const double total = NativeSlideMeasurement::stackedHeight(blocks, rect.width(), rect.height(),
                                                               context.appearance, titleBase);
    if (!NativeSlideMeasurement::fits(total, rect.height())) {
        context.warnings.append(kOverflow);
    }
    return rect.top() + std::max((rect.height() - total) / 2, 0.0);
}

// A block the build step has not revealed yet: it keeps its room and draws nothing.
bool hidden(const Block& block, const BlockDrawingContext& context) {
    return context.visibility && !context.visibility->visibleBlockIDs.contains(block.id);
}

}  // namespace

void renderBlocks(const BlockList& blocks, const QRectF& rect, BlockDrawingContext& context,
                  double titleBase, bool verticallyCentered, std::optional<QSizeF> slotSize) {
    const NativeSlideAppearance& appearance = context.appearance;
    double y = runTop(blocks, rect, context, titleBase, verticallyCentered);
    if (verticallyCentered && !slotSize) {
        slotSize = rect.size();
    }
    const double bottom = rect.bottom();

    for (auto at = blocks.begin(); at != blocks.end(); ++at) {
        const Block& block = **at;
        if (NativeSlideMeasurement::takesNoRoom(block, appearance)) {
            continue;
        }
        const double roomLeft = std::max(bottom - y, 0.0);
        if (roomLeft <= 0) {
            // Only a block that takes room overflows; one that draws nothing (a comment, a
            // line of markup) still says what it has to say.
            if (NativeSlideMeasurement::measuredBlockHeight(
                    block, rect.width(), NativeSlideMeasurement::kMeasuringHeight, appearance,
                    titleBase) > 0) {
                context.warnings.append(kOverflow);
                warnLeftOut(at, blocks.end(), context);
                return;
            }
            if (block.kind.get() == BlockKind::raw && !hidden(block, context)) {
                NativeRawBlock::drawInFlow(
                    block, {QRectF(rect.x(), y, rect.width(), 0), titleBase, slotSize}, context);
            }
            continue;
        }
        if (hidden(block, context)) {
            const double height = NativeSlideMeasurement::measuredBlockHeight(
                block, rect.width(), roomLeft, appearance, titleBase);
            if (height > 0) {
                y += height + kBlockGap;
            }
            continue;
        }

        const BlockRoutines* routines = BlockKinds::routines(block.kind.get());
        if (routines == nullptr) {
            continue;
        }
        const BlockPlace place{QRectF(rect.x(), y, rect.width(), roomLeft), titleBase, slotSize};
        const DrawnBlock drawn = routines->drawInFlow(block, place, context);
        if (drawn.height > 0) {
            context.elements.push_back(NativeSlideElement{
                block.id,
                reportedFrame(drawn.frame.value_or(
                    QRectF(rect.x(), y, rect.width(), std::min(roomLeft, drawn.height)))),
                block.kind.get(), drawn.fontSize, NativeSlideElement::Role::block});
            y += drawn.height + kBlockGap;
        }
    }
}

QString leftOutPicture(const QString& path) {
    return QStringLiteral("Imagem fora da área visível do slide: ") + path;
}

void renderColumns(const std::vector<ColumnGroup>& groups, const QRectF& rect,
                   BlockDrawingContext& context, double titleBase, std::optional<QSizeF> slotSize) {
    const std::vector<QRectF> frames = columnFrames(groups, rect);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::optional<QSizeF> columnSlot;
        if (slotSize) {
            columnSlot = QSizeF(frames[i].width(), slotSize->height());
        }
        renderBlocks(groups[i].blocks, frames[i], context, titleBase, false, columnSlot);
    }
}

}  // namespace lumora::NativeBlockDrawing
