#include "app/window_placement.h"

#include <algorithm>

namespace lumora {

WindowPlacement placeDocumentWindow(const QRect& available, QSize preferred, QSize minimum,
                                    const std::optional<QRect>& newest) {
    WindowPlacement placement;
    placement.size = preferred.boundedTo(available.size()).expandedTo(minimum);
    if (!newest) {
        return placement;
    }
    QPoint topLeft = newest->topLeft() + QPoint(WindowPlacement::step, WindowPlacement::step);
    const QRect frame(topLeft, newest->size().expandedTo(placement.size));
    if (!available.contains(frame)) {
        // Back to the corner, still one step away from a window that already sits there.
        topLeft = available.topLeft();
        if (newest->topLeft() == topLeft) {
            topLeft += QPoint(WindowPlacement::step, WindowPlacement::step);
        }
    }
    placement.topLeft = topLeft;
    return placement;
}

}  // namespace lumora
