// The fixed sRGB values that stand for the desktop's named signal colours. Chosen once so a
// diagram looks the same on every machine and in every exported file.
#pragma once

#include "coralith/render/diagram_theme.h"

namespace coralith::DiagramRenderer {

inline ThemeColor systemRed() {
    return ThemeColor::rgb8(255, 59, 48);
}
inline ThemeColor systemOrange() {
    return ThemeColor::rgb8(255, 149, 0);
}
inline ThemeColor systemYellow() {
    return ThemeColor::rgb8(255, 204, 0);
}
inline ThemeColor systemGreen() {
    return ThemeColor::rgb8(52, 199, 89);
}

}  // namespace coralith::DiagramRenderer
