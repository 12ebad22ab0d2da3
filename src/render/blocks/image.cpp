#include "render/blocks/image.h"

#include "render/media/drawing.h"
#include "render/media/image_lookup.h"
#include "render/media/image_placement.h"
#include "render/media/image_row.h"

#include <algorithm>
#include <cmath>

namespace lumora::NativeImageBlock {
namespace {

const QSizeF kCanvas(1280, 720);

// The top-left corner of a rectangle of `size` whose lower-left corner is placed at
// `position` (reported coordinates), kept within the placement bounds.
QPointF placedTopLeft(const QPointF& position, const QSizeF& size) {
    const NativeImagePlacement::PlacementBounds bounds =
        NativeImagePlacement::bounds(size, kCanvas);
    const double x = bounds.x.clamp(position.x());
    const double y = bounds.y.clamp(position.y());
    return {x, kCanvas.height() - y - size.height()};
}

}  // namespace

double measuredHeight(const Block& block, double availableHeight) {
    const NativeImagePlacement::Parsed placement =
        NativeImagePlacement::parse(block.imageAlt.get());
    const double base = placement.isInline ? 270 : 300;
    return std::min(availableHeight, base) * placement.scale / 100;
}

std::optional<QPointF> validPlacement(std::optional<QPointF> position, QStringList& warnings) {
    if (position && (!std::isfinite(position->x()) || !std::isfinite(position->y()))) {
        warnings.append(QStringLiteral("Posição nativa de imagem inválida."));
        return std::nullopt;
    }
    return position;
}

std::optional<Drawn> drawImageBlock(QPainter& painter, const Block& block, const QRectF& flow,
                                    std::optional<QSizeF> slotSize, std::optional<QPointF> position,
                                    const QString& directory, const NativeSlideAssets* assets,
                                    QStringList& warnings) {
    const QString alt = block.imageAlt.get();
    const NativeImagePlacement::Parsed placement = NativeImagePlacement::parse(alt);
    warnings.append(placement.warnings);
    NativeMediaDrawing::appendUnsupportedImageModifierWarnings(
        alt, NativeMediaDrawing::MediaRole::image, warnings);

    const auto image = NativeMediaImages::mediaImage(
        NativeImageRow::destinationOf(block.imagePath.get()).path, directory, assets, warnings);
    if (!image) {
        return std::nullopt;
    }

    const double s = placement.scale / 100;
    const QSizeF room = slotSize.value_or(flow.size());
    const double widthLimit = std::min(room.width(), placement.isInline ? 480.0 : 520.0);
    const double heightLimit = std::min(room.height(), placement.isInline ? 270.0 : 300.0);
    const QSizeF boxSize(s * widthLimit, s * heightLimit);
    QRectF box(placement.right ? flow.right() - boxSize.width() : flow.left(), flow.top(),
               boxSize.width(), boxSize.height());

    const QSizeF imageSize = image->size;
    const double rw = box.width() / std::max(imageSize.width(), 1.0);
    const double rh = box.height() / std::max(imageSize.height(), 1.0);
    const bool fitted = placement.fit || !placement.fill;
    const double k = fitted ? std::min(rw, rh) : std::max(rw, rh);
    const QSizeF drawnSize(imageSize.width() * k, imageSize.height() * k);

    const std::optional<QPointF> place =
        validPlacement(position ? position : placement.placement, warnings);

    QRectF drawn(QPointF(), drawnSize);
    QRectF clip;
    QRectF frame;
    if (fitted) {
        if (place) {
            drawn.moveTopLeft(placedTopLeft(*place, drawnSize));
        } else {
            drawn.moveCenter(box.center());
        }
        frame = drawn;
        if (placement.cornerRadius > 0) {
            clip = drawn;
        }
    } else {
        if (place) {
            box.moveTopLeft(placedTopLeft(*place, box.size()));
        }
        drawn.moveCenter(box.center());
        clip = box;
        frame = box;
    }

    if (!placement.hidden) {
        NativeMediaDrawing::drawClippedImage(painter, image->image, drawn, clip,
                                             placement.cornerRadius, placement.alpha);
    }
    return Drawn{box.height(), frame};
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& /*appearance*/) {
    return measuredHeight(block, room.availableHeight);
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    const auto position = context.imagePositions.find(block.id);
    const auto drawn = drawImageBlock(
        context.painter, block, place.flow, place.slotSize,
        position == context.imagePositions.end() ? std::nullopt : std::optional(position->second),
        context.directory, context.assets, context.warnings);
    if (!drawn) {
        return {};
    }
    return {drawn->height, drawn->frame, std::nullopt};
}

}  // namespace lumora::NativeImageBlock
