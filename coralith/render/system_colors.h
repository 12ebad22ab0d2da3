// The desktop's named signal colours as theme colours.
#pragma once

#include "base/signal_colors.h"
#include "coralith/render/diagram_theme.h"

namespace coralith::DiagramRenderer {

inline ThemeColor signalColor(base::SignalColors::Rgb8 color) {
    return ThemeColor::rgb8(color.red, color.green, color.blue);
}
inline ThemeColor systemRed() {
    return signalColor(base::SignalColors::red);
}
inline ThemeColor systemOrange() {
    return signalColor(base::SignalColors::orange);
}
inline ThemeColor systemYellow() {
    return signalColor(base::SignalColors::yellow);
}
inline ThemeColor systemGreen() {
    return signalColor(base::SignalColors::green);
}

}  // namespace coralith::DiagramRenderer
