#include "render/media/layout.h"

#include <algorithm>

namespace lumora::NativeMediaLayout {

QRectF fitted(const QSizeF& imageSize, const QRectF& rect, ContentMode mode) {
    if (!(imageSize.width() > 0) || !(imageSize.height() > 0)) {
        return {};
    }
    const double sx = rect.width() / imageSize.width();
    const double sy = rect.height() / imageSize.height();
    const double s = mode == ContentMode::fit ? std::min(sx, sy) : std::max(sx, sy);
    return {0, 0, imageSize.width() * s, imageSize.height() * s};
}

std::vector<QRectF> grid(const QRectF& rect, int count, int columns, double gap) {
    std::vector<QRectF> cells;
    if (count < 1) {
        return cells;
    }
    const int c = columns >= 1 ? std::min(columns, count) : 1;
    const int rows = (count + c - 1) / c;
    const double w = std::max(0.0, (rect.width() - gap * (c - 1)) / c);
    const double h = std::max(0.0, (rect.height() - gap * (rows - 1)) / rows);
    cells.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cells.emplace_back(rect.left() + (gap + w) * (i % c), rect.top() + (gap + h) * (i / c), w,
                           h);
    }
    return cells;
}

}  // namespace lumora::NativeMediaLayout
