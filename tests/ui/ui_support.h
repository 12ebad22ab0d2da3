// Shared by the widget tests: the application's look, reduced motion switched for a test,
// and grabbing a widget into a PNG of the test output.
#pragma once

#include "platform/reduce_motion.h"
#include "tests/support/test_output.h"
#include "ui/controls/app_style.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace lumora::testing {

inline void useAppStyle() {
    static const bool styled = [] {
        ui::applyAppStyle(*qApp);
        return true;
    }();
    (void)styled;
}

// Reduced motion on or off for the life of the value.
struct MotionSetting {
    explicit MotionSetting(bool reduced) { ReduceMotion::setOverride(reduced); }
    ~MotionSetting() { ReduceMotion::setOverride(std::nullopt); }
};

// Lets queued work and animations run for `milliseconds`.
inline void spin(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Lets queued work run until `done` holds or `milliseconds` pass; returns `done()`. For work
// on other threads, whose time depends on the machine's load.
template <typename Done>
bool spinUntil(Done done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// The widget drawn at twice its size into "<test output>/<name>.png".
inline void savePNG(QWidget& widget, const std::string& name) {
    widget.ensurePolished();
    widget.adjustSize();
    const QString path = QString::fromStdString(outputPath(name + ".png"));
    const QPixmap pixmap = widget.grab();
    EXPECT_TRUE(pixmap.save(path)) << path.toStdString();
}

}  // namespace lumora::testing
