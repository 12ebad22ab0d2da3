#include "render/blocks/image_rows.h"

#include "render/media/drawing.h"
#include "render/media/image_lookup.h"
#include "render/media/image_placement.h"
#include "render/media/layout.h"
#include "render/text/block_text.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>

#include <algorithm>

namespace lumora::NativeImageRowsBlock {
namespace {

using NativeMediaDrawing::MediaRole;
using NativeMediaLayout::ContentMode;

std::vector<NativeImageRow::Row> inlineRows(const std::vector<NativeImageRow::Row>& rows) {
    std::vector<NativeImageRow::Row> kept;
    for (const NativeImageRow::Row& row : rows) {
        NativeImageRow::Row inlineItems;
        for (const NativeImageRow::Item& item : row) {
            if (NativeImagePlacement::parse(item.alt).isInline) {
                inlineItems.push_back(item);
            }
        }
        if (!inlineItems.empty()) {
            kept.push_back(std::move(inlineItems));
        }
    }
    return kept;
}

double rowsHeight(std::size_t count, double row) {
    const double n = static_cast<double>(count);
    return n * row + (n - 1) * kGap;
}

}  // namespace

double rowHeight(double pictureScale) {
    const QFontMetricsF line(NativeMarkdownText::font(NativeTextBlocks::paragraphSize, false),
                             canvasMetricsDevice());
    return std::max(kRowHeight * std::clamp(pictureScale, 0.0, 1.0), line.height());
}

double imageRowsHeight(const std::vector<NativeImageRow::Row>& rows, double pictureScale) {
    const std::size_t n = inlineRows(rows).size();
    return n == 0 ? 0 : rowsHeight(n, rowHeight(pictureScale));
}

QRectF drawnRect(const NativeImagePlacement::Parsed& placement, const QSizeF& size,
                 const QRectF& cell) {
    QRectF region = cell;
    const bool centred = !placement.left && !placement.right;
    if (placement.left) {
        region.setWidth(cell.width() * 0.5);
    } else if (placement.right) {
        region = QRectF(cell.right() - cell.width() * 0.5, cell.top(), cell.width() * 0.5,
                        cell.height());
    }
    const bool fill = (!centred || placement.fill) && !placement.fit;
    const QRectF fitted =
        NativeMediaLayout::fitted(size, region, fill ? ContentMode::fill : ContentMode::fit);
    const double x =
        region.left() + (region.width() - fitted.width()) * placement.legacyPosition.x() / 100;
    const double y =
        region.top() + (region.height() - fitted.height()) * placement.legacyPosition.y() / 100;
    const double f = std::max(placement.scale / 100, 0.01);
    const QPointF centre(x + fitted.width() / 2, y + fitted.height() / 2);
    QRectF drawn(0, 0, fitted.width() * f, fitted.height() * f);
    drawn.moveCenter(centre);
    if (centred) {
        drawn.translate((placement.legacyPosition.x() - 50) * drawn.width() * 0.0035,
                        (placement.legacyPosition.y() - 50) * drawn.height() * 0.0035);
    }
    return drawn;
}

Drawn drawImageRows(QPainter& painter, const std::vector<NativeImageRow::Row>& rows,
                    const QRectF& flow, const QString& directory, const NativeSlideAssets* assets,
                    QStringList& warnings, double pictureScale) {
    const std::vector<NativeImageRow::Row> kept = inlineRows(rows);
    if (kept.empty()) {
        return {};
    }
    const double r = rowHeight(pictureScale);
    double top = flow.top();
    Drawn drawn;
    for (const NativeImageRow::Row& row : kept) {
        const int k = static_cast<int>(row.size());
        const std::vector<QRectF> cells =
            NativeMediaLayout::grid(QRectF(flow.left(), top, flow.width(), r), k, k, kGap);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const NativeImageRow::Item& item = row[i];
            const QRectF& cell = cells[i];
            const NativeImagePlacement::Parsed placement = NativeImagePlacement::parse(item.alt);
            warnings.append(placement.warnings);
            NativeMediaDrawing::appendUnsupportedImageModifierWarnings(
                item.alt, MediaRole::imageRow, warnings);
            if (placement.placement) {
                warnings.append(QStringLiteral("slide-origin não se aplica a imagens em grade: ") +
                                item.path);
            }
            const auto image =
                NativeMediaImages::mediaImage(item.path, directory, assets, warnings);
            if (!image) {
                continue;
            }
            const QSizeF size = NativeMediaImages::drawableSize(image->size);
            if (!placement.hidden) {
                NativeMediaDrawing::drawClippedImage(painter, image->image,
                                                     drawnRect(placement, size, cell), cell,
                                                     placement.cornerRadius, placement.alpha);
            }
            drawn.frame = drawn.frame ? drawn.frame->united(cell) : cell;
            drawn.cells.push_back({item.path, cell});
        }
        top += r + kGap;
    }
    if (!drawn.frame) {
        return {};
    }
    drawn.height = rowsHeight(kept.size(), r);
    return drawn;
}

}  // namespace lumora::NativeImageRowsBlock
