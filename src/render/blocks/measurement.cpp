#include "render/blocks/measurement.h"

#include "render/blocks/formula.h"
#include "render/blocks/kinds.h"
#include "render/blocks/text.h"
#include "render/text/block_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumora::NativeSlideMeasurement {
namespace {

// The room a diagram block takes besides its picture, and the part of it above the picture.
constexpr double kDiagramAllowance = 36;
constexpr double kDiagramTopOffset = 12;

QRectF fittedFrame(const QSizeF& size, const QRectF& rect, double allowance, double largest,
                   double topOffset) {
    if (size.width() <= 0 || size.height() <= 0 || rect.width() <= 0 || rect.height() <= 0) {
        return {};
    }
    const double limit = std::max(std::min(rect.height() - allowance, largest), 1.0);
    const double scale = std::min(rect.width() / size.width(), limit / size.height());
    const double width = std::max(size.width() * scale, 1.0);
    const double height = std::max(size.height() * scale, 1.0);
    return {rect.center().x() - width / 2, rect.top() + topOffset, width, height};
}

}  // namespace

bool takesNoRoom(const Block& block, const NativeSlideAppearance& appearance) {
    const BlockKind kind = block.kind.get();
    return (block.isEmpty() && !NativeTextBlock::isEmptyLine(block)) || kind == BlockKind::column ||
           kind == BlockKind::columnEnd || appearance.consumedRaw.contains(block.id);
}

double measuredBlockHeight(const Block& block, double width, double availableHeight,
                           const NativeSlideAppearance& appearance, double titleBase) {
    const BlockRoutines* routines = BlockKinds::routines(block.kind.get());
    return routines == nullptr
               ? 0
               : routines->measureInFlow(block, {width, availableHeight, titleBase}, appearance);
}

double stackedHeight(const BlockList& blocks, double width, double height,
                     const NativeSlideAppearance& appearance, double titleBase,
                     std::optional<double> imageRoom) {
    double total = 0;
    bool measured = false;
    for (const auto& block : blocks) {
        const double available = std::max(height - total - (measured ? kBlockGap : 0), 0.0);
        if (takesNoRoom(*block, appearance)) {
            continue;
        }
        const double room =
            imageRoom && block->kind.get() == BlockKind::image ? *imageRoom : available;
        const double h = measuredBlockHeight(*block, width, room, appearance, titleBase);
        if (h > 0) {
            total += h + (measured ? kBlockGap : 0);
            measured = true;
        }
    }
    return total;
}

CompositionHeights measuredComposition(const std::vector<FlowSection>& sections, const QRectF& rect,
                                       const NativeSlideAppearance& appearance,
                                       const LayoutConfiguration& layout) {
    CompositionHeights result;
    int positive = 0;
    // With more than one section, images are limited by the whole content height rather
    // than by the room left below them.
    const bool severalSections =
        sections.size() > 1 || (sections.size() == 1 && sections.front().isColumns());
    const std::optional<double> imageRoom =
        severalSections ? std::optional(rect.height()) : std::nullopt;
    for (const FlowSection& section : sections) {
        double height = 0;
        if (section.isColumns()) {
            const std::vector<QRectF> frames = columnFrames(section.columns(), rect);
            for (std::size_t i = 0; i < frames.size(); ++i) {
                height =
                    std::max(height, stackedHeight(section.columns()[i].blocks, frames[i].width(),
                                                   rect.height(), appearance,
                                                   layout.columnTitleBase, imageRoom));
            }
        } else {
            height = stackedHeight(section.blocks(), rect.width(), rect.height(), appearance,
                                   layout.titleBase, imageRoom);
        }
        result.heights.push_back(height);
        if (height > 0) {
            result.total += height;
            ++positive;
        }
    }
    if (positive > 1) {
        result.total += kBlockGap * (positive - 1);
    }
    return result;
}

bool titleShrunk(const BlockList& blocks, const NativeSlideAppearance& appearance, double titleBase,
                 double width) {
    const auto title = std::find_if(blocks.begin(), blocks.end(), [](const auto& block) {
        return block->kind.get() == BlockKind::title;
    });
    if (title == blocks.end()) {
        return false;
    }
    const NativeStyleValues style = appearance.styleSheet.values(QStringLiteral("header"));
    const double base = (*title)->level.get() == 1 ? titleBase : titleBase * 0.76;
    const double declared = base * style.scale.value_or(1);
    return NativeTextBlocks::typographicSize(**title, declared, width, appearance, style) <
           declared;
}

QRectF fittedDiagramFrame(const QSizeF& size, const QRectF& rect) {
    return fittedFrame(size, rect, kDiagramAllowance, 360, kDiagramTopOffset);
}

QRectF pictureInFrame(BlockKind kind, const QSizeF& size, const QRectF& frame) {
    const bool diagram = kind == BlockKind::mermaid;
    if ((!diagram && kind != BlockKind::raw) || size.width() <= 0 || size.height() <= 0) {
        return frame;
    }
    const double allowance = diagram ? kDiagramAllowance : NativeFormulaBlock::allowance;
    const double top = diagram ? kDiagramTopOffset : NativeFormulaBlock::allowance / 2;
    const double height = std::max(frame.height() - allowance, 1.0);
    const double width = std::max(size.width() * height / size.height(), 1.0);
    return {frame.center().x() - width / 2, frame.top() + top, width, height};
}

double legibleFormulaScale() {
    return NativeTextBlocks::paragraphSize / NativeFormulaBlock::fontSize;
}

QRectF fittedFormulaFrame(const QSizeF& size, const QRectF& rect) {
    if (size.width() <= 0 || size.height() <= 0 || rect.width() <= 0) {
        return {};
    }
    // A formula grows only so far, so that one formula cannot take the room the next one
    // needs, and shrinks to the room left only down to the size of body text; below that
    // it overflows instead, unless it is too wide for the block.
    const double widthScale = rect.width() / size.width();
    const double limit =
        std::max(std::min(rect.height() - NativeFormulaBlock::allowance, 300.0), 1.0);
    const double scale = std::max(std::min({widthScale, limit / size.height(), kFormulaGrowth}),
                                  std::min(widthScale, legibleFormulaScale()));
    const double width = std::max(size.width() * scale, 1.0);
    const double height = std::max(size.height() * scale, 1.0);
    return {rect.center().x() - width / 2, rect.top() + NativeFormulaBlock::allowance / 2, width,
            height};
}

}  // namespace lumora::NativeSlideMeasurement
