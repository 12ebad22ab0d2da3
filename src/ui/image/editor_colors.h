// The two colours of the image editor's own: the accent of its lit controls and the orange
// of its messages.
#pragma once

#include "look/theme.h"

#include <QColor>

namespace lumora::ui {

inline QColor imageEditorAccent() {
    return Theme::color(QStringLiteral("#2DD4A8"));
}

inline QColor imageEditorNotice() {
    return QColor(255, 159, 10);
}

}  // namespace lumora::ui
