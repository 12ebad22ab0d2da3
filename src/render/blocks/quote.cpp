#include "render/blocks/quote.h"

#include "render/blocks/measurement.h"
#include "render/blocks/text.h"
#include "render/slide/colors.h"
#include "render/text/frame.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::NativeQuoteBlock {
double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    const double measuringHeight =
        std::max(room.availableHeight, NativeSlideMeasurement::kMeasuringHeight);
    const double textWidth = room.width - (kLeftInset + kRightInset);
    const NativeTextBlocks::Layout layout =
        NativeTextBlocks::textLayout(block, appearance, room.titleBase, textWidth);
    return std::ceil(TextFrame(layout.text, textWidth, measuringHeight).height()) +
           (kTopInset + kBottomInset);
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    const QRectF& flow = place.flow;
    const NativeSlideAppearance& appearance = context.appearance;
    const double height =
        measureInFlow(block, {flow.width(), flow.height(), place.titleBase}, appearance);
    const NativeTextBlocks::Layout layout = NativeTextBlocks::textLayout(
        block, appearance, place.titleBase, flow.width() - (kLeftInset + kRightInset));
    const double decorated = std::min(flow.height(), height);
    context.painter.fillRect(QRectF(flow.x(), flow.y(), flow.width(), decorated),
                             withAlpha(appearance.accent, 0.05));
    context.painter.fillRect(QRectF(flow.x(), flow.y(), kBarWidth, decorated), appearance.accent);
    const QRectF textRect(flow.x() + kLeftInset, flow.y() + kTopInset,
                          flow.width() - (kLeftInset + kRightInset), height + 4);
    NativeTextBlock::drawText(block, layout, textRect, context);
    return {height, std::nullopt, std::nullopt};
}

}  // namespace lumora::NativeQuoteBlock
