// The plate under a line label: the opaque backing that hides the lines beneath its text. The
// label placement keeps this plate clear of other lines and the drawing fills exactly this
// plate, so a line the placement lets pass beside a label is never hidden under it.
#pragma once

#include "coralith/layout/geometry.h"

namespace coralith::DiagramLayoutEngine {

inline Size labelPlateSize(Size text) {
    return {text.width + 6, text.height + 2};
}

inline Rect labelPlate(Point center, Size text) {
    return Rect::centeredAt(center, labelPlateSize(text));
}

}  // namespace coralith::DiagramLayoutEngine
