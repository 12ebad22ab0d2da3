// Geometry shared by every image the renderer draws: an image size fitted into or filling
// a rectangle, and a rectangle cut into a grid of equal cells.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace lumora::NativeMediaLayout {

enum class ContentMode {
    fit,   // the whole image inside the rectangle
    fill,  // the rectangle covered, the image cropped
};

// The image size scaled for the rectangle, at the origin (the caller positions it); the
// zero rectangle for an image without area.
QRectF fitted(const QSizeF& imageSize, const QRectF& rect, ContentMode mode);

// `count` cells of `columns` columns (at most `count`, at least 1) with `gap` between
// them, row by row.
std::vector<QRectF> grid(const QRectF& rect, int count, int columns, double gap);

}  // namespace lumora::NativeMediaLayout
