// Image-row paragraphs in the text flow: their inline images drawn as rows of equal cells,
// 270 points tall at most and 18 apart. Images of a row without "inline" are slide media
// and are left to the slide media layout.
#pragma once

#include "render/media/image_row.h"
#include "render/slide/assets.h"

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
    std::optional<QRectF> frame;  // the union of the cells whose image was found
};

// The height the rows take with `availableHeight` left.
double imageRowsHeight(const std::vector<NativeImageRow::Row>& rows, double availableHeight);

// Draws the inline images of the rows at the top of `flow`.
Drawn drawImageRows(QPainter& painter, const std::vector<NativeImageRow::Row>& rows,
                    const QRectF& flow, const QString& directory, const NativeSlideAssets* assets,
                    QStringList& warnings);

}  // namespace lumora::NativeImageRowsBlock
