// Where a new document window opens. Its preferred size is fitted to the screen's free area;
// when other document windows are open it goes one step below and to the right of the newest
// one, back to the area's corner when that step would leave the area. Windows never open
// exactly over one another: on some displays a window stacked exactly over another one of
// the same program is not shown at all.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace lumora {

struct WindowPlacement {
    // How far each new window moves from the newest one.
    static constexpr int step = 32;

    QSize size;
    // None for the first window: the window manager places it.
    std::optional<QPoint> topLeft;
};

// `newest` is the frame of the newest open document window, if any.
WindowPlacement placeDocumentWindow(const QRect& available, QSize preferred, QSize minimum,
                                    const std::optional<QRect>& newest);

}  // namespace lumora
