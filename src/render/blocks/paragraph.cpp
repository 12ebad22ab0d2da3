#include "render/blocks/paragraph.h"

#include "render/blocks/image_rows.h"
#include "render/blocks/text.h"
#include "render/media/image_row.h"

namespace lumora::NativeParagraphBlock {
namespace {

double pictureScale(const NativeSlideAppearance& appearance) {
    return appearance.pictures ? appearance.pictures->scale() : 1;
}

}  // namespace

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    if (const auto rows = NativeImageRow::rows(block.text.get())) {
        return NativeImageRowsBlock::imageRowsHeight(*rows, pictureScale(appearance));
    }
    return NativeTextBlock::measureInFlow(block, room, appearance);
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    if (const auto rows = NativeImageRow::rows(block.text.get())) {
        const auto drawn = NativeImageRowsBlock::drawImageRows(
            context.painter, *rows, place.flow, context.directory, context.assets, context.warnings,
            pictureScale(context.appearance));
        // Each picture is reported where its cell stands, as the pictures of text are.
        NativeTextBlock::reportPictures(drawn.cells, block, context.elements);
        return {drawn.height, drawn.frame, std::nullopt};
    }
    return NativeTextBlock::drawInFlow(block, place, context);
}

}  // namespace lumora::NativeParagraphBlock
