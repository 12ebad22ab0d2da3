// Image-row paragraphs in the text flow: their inline images drawn as rows of equal cells,
// 270 points tall at most and 18 apart. Images of a row without "inline" are slide media
// and are left to the slide media layout.
#pragma once

#include "render/media/image_placement.h"
#include "render/media/image_row.h"
#include "render/slide/assets.h"
#include "render/text/frame.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

namespace lumora::NativeImageRowsBlock {

inline constexpr double kRowHeight = 270;
inline constexpr double kGap = 18;

struct Drawn {
    double height = 0;
    std::optional<QRectF> frame;         // the union of the cells whose image was found
    std::vector<TextPictureRect> cells;  // the cell of each image found, in order
};

// The height of a row when the slide's pictures in text are at `pictureScale` (1 at their
// own size, 0 at their line's height): 270 points, never below a line of body text.
double rowHeight(double pictureScale);

// The height the rows take.
double imageRowsHeight(const std::vector<NativeImageRow::Row>& rows, double pictureScale = 1);

// Where an image of `size` is drawn in its cell; the cell clips it.
QRectF drawnRect(const NativeImagePlacement::Parsed& placement, const QSizeF& size,
                 const QRectF& cell);

// Draws the inline images of the rows at the top of `flow`.
Drawn drawImageRows(QPainter& painter, const std::vector<NativeImageRow::Row>& rows,
                    const QRectF& flow, const QString& directory, const NativeSlideAssets* assets,
                    QStringList& warnings, double pictureScale = 1);

}  // namespace lumora::NativeImageRowsBlock
