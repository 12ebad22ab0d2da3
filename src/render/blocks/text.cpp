#include "render/blocks/text.h"

#include "render/blocks/measurement.h"
#include "render/slide/colors.h"
#include "render/text/frame.h"
#include "render/text/glow.h"
#include "render/text/html_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace lumora::NativeTextBlock {
namespace {

using NativeSlideRendering::reportedFrame;

// A block of markup only (HTML tags such as "<div class="x">" or "</div>", a comment, a
// style sheet; no text between them) that lays out as nothing to see. Other blank text (a
// no-break space) keeps its line.
bool drawsNothing(const Block& block, const StyledText& text) {
    const QString& characters = text.text();
    return std::all_of(characters.begin(), characters.end(), [](QChar c) { return c.isSpace(); }) &&
           NativeHTMLText::words(block.text.get()).text.isEmpty();
}

}  // namespace

bool isEmptyLine(const Block& block) {
    const BlockKind kind = block.kind.get();
    return (kind == BlockKind::title || kind == BlockKind::heading) && block.raw &&
           !block.raw->isEmpty() && block.isEmpty();
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    const double measuringHeight =
        std::max(room.availableHeight, NativeSlideMeasurement::kMeasuringHeight);
    const NativeTextBlocks::Layout layout =
        NativeTextBlocks::textLayout(block, appearance, room.titleBase, room.width);
    if (isEmptyLine(block)) {
        return 1.25 * layout.font.pointSizeF();
    }
    if (drawsNothing(block, layout.text)) {
        return 0;
    }
    const double bounding = std::ceil(TextFrame(layout.text, room.width, measuringHeight).height());
    return std::max(bounding, 1.25 * layout.font.pointSizeF());
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    const QRectF& flow = place.flow;
    const double height =
        measureInFlow(block, {flow.width(), flow.height(), place.titleBase}, context.appearance);
    if (height <= 0) {
        return {};
    }
    const NativeTextBlocks::Layout layout =
        NativeTextBlocks::textLayout(block, context.appearance, place.titleBase, flow.width());
    drawText(block, layout, QRectF(flow.x(), flow.y(), flow.width(), height + 4), context);
    DrawnBlock drawn{height, std::nullopt, std::nullopt};
    const BlockKind kind = block.kind.get();
    if (kind == BlockKind::title || kind == BlockKind::heading) {
        drawn.fontSize = layout.font.pointSizeF();
    }
    return drawn;
}

void reportLinks(const std::vector<TextLinkRect>& rects, std::vector<NativeSlideLink>& links) {
    for (const TextLinkRect& rect : rects) {
        links.push_back(NativeSlideLink{rect.destination, std::nullopt, reportedFrame(rect.frame)});
    }
}

void reportPictures(const std::vector<TextPictureRect>& rects, const Block& block,
                    std::vector<NativeSlideElement>& elements) {
    for (const TextPictureRect& rect : rects) {
        elements.push_back(NativeSlideElement{block.id, reportedFrame(rect.frame), block.kind.get(),
                                              std::nullopt, NativeSlideElement::Role::picture, 1,
                                              rect.source});
    }
}

void drawText(const Block& block, const NativeTextBlocks::Layout& layout, const QRectF& textRect,
              BlockDrawingContext& context) {
    const NativeSlideAppearance& appearance = context.appearance;
    const TextFrame frame(layout.text, textRect.width(), textRect.height());
    if (appearance.titleBlockID && *appearance.titleBlockID == block.id) {
        // The title is drawn over two accent shadows, then once more plainly.
        drawTextWithGlows(
            context.painter, frame, textRect.topLeft(),
            {{withAlpha(appearance.accent, 0.27), 22}, {withAlpha(appearance.accent, 0.12), 4}});
    } else {
        frame.draw(context.painter, textRect.topLeft());
    }

    std::vector<TextLinkRect> rects = frame.linkRects();
    for (TextLinkRect& rect : rects) {
        rect.frame.translate(textRect.topLeft());
    }
    reportLinks(rects, context.links);
    std::vector<TextPictureRect> pictures = frame.pictureRects();
    for (TextPictureRect& picture : pictures) {
        picture.frame.translate(textRect.topLeft());
    }
    reportPictures(pictures, block, context.elements);
    std::set<QString> formulaWarnings;
    for (const auto& run : layout.text.runs()) {
        if (!run.attributes->formulaWarning.isEmpty()) {
            formulaWarnings.insert(run.attributes->formulaWarning);
        }
    }
    for (const QString& warning : formulaWarnings) {
        context.warnings.append(warning);
    }
}

}  // namespace lumora::NativeTextBlock
