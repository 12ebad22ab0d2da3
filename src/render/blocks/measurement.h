// How tall blocks, runs, columns and whole compositions are at a width, whether a title had
// to shrink, and where diagram and formula images sit inside their block.
#pragma once

#include "deck/block.h"
#include "render/slide/appearance.h"
#include "render/slide/sections.h"

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace lumora {

struct LayoutConfiguration {
    bool verticallyCentered = false;
    double titleBase = 58;        // titles and headings of flow sections
    double columnTitleBase = 42;  // titles and headings inside columns
    bool operator==(const LayoutConfiguration&) const = default;
};

struct CompositionHeights {
    std::vector<double> heights;  // one per section
    double total = 0;
};

namespace NativeSlideMeasurement {

// Room between two blocks that take room, between sections and between columns.
inline constexpr double kBlockGap = 18;
inline constexpr double kColumnGap = 36;
// Measuring never truncates: text is laid out at least this tall.
inline constexpr double kMeasuringHeight = 10000;
// Content this much taller than its room still fits it: what an autoscaled slide measures
// again in its enlarged space may come out a rounding error above that space.
inline constexpr double kFitTolerance = 0.01;
// Whether content of a height fits a room, by that rule.
inline bool fits(double height, double room) {
    return height <= room + kFitTolerance;
}

// Blocks that take no room and draw nothing: empty blocks (not a heading written without
// words, which is an empty line), column markers and blocks the directives consumed.
bool takesNoRoom(const Block& block, const NativeSlideAppearance& appearance);

// The height of one block at `width` with `availableHeight` left below it; 0 for blocks
// that take no room.
double measuredBlockHeight(const Block& block, double width, double availableHeight,
                           const NativeSlideAppearance& appearance, double titleBase);

// The stacked height of a run of blocks: 18 points between blocks that take room; empty
// blocks, column markers and consumed blocks count for nothing. `imageRoom`, when given,
// is the room images are measured in instead of the room left below them.
double stackedHeight(const BlockList& blocks, double width, double height,
                     const NativeSlideAppearance& appearance, double titleBase,
                     std::optional<double> imageRoom = std::nullopt);

CompositionHeights measuredComposition(const std::vector<FlowSection>& sections, const QRectF& rect,
                                       const NativeSlideAppearance& appearance,
                                       const LayoutConfiguration& layout);

// Whether the slide's first title is set smaller than its declared size at this width.
bool titleShrunk(const BlockList& blocks, const NativeSlideAppearance& appearance, double titleBase,
                 double width);

// The largest factor a display formula is drawn at over its typeset size.
inline constexpr double kFormulaGrowth = 2;
// The smallest factor that still sets a display formula at the size of body text.
double legibleFormulaScale();

// Where a diagram or a display formula image of a natural size sits in its block. A
// diagram fits the block; a formula is never drawn smaller than body text, even when that
// runs past the block's bottom, and only a formula too wide for the block is drawn smaller.
QRectF fittedDiagramFrame(const QSizeF& size, const QRectF& rect);
QRectF fittedFormulaFrame(const QSizeF& size, const QRectF& rect);
// Where the picture of a diagram or formula block sits inside the frame the block reports
// (laid out, not shrunk): centred, below the block's top offset, as tall as the frame less
// the block's allowance. Other kinds have no picture: the frame itself.
QRectF pictureInFrame(BlockKind kind, const QSizeF& size, const QRectF& frame);

}  // namespace NativeSlideMeasurement

}  // namespace lumora
