// The application's widget look: the Fusion style over a dark palette.
#pragma once

class QApplication;

namespace lumora::ui {

void applyAppStyle(QApplication& application);

}  // namespace lumora::ui
