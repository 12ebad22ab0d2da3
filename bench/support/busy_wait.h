// Runs the main thread's events without sleeping until a condition holds or time runs out:
// benchmarks that time the event loop must not add pauses of their own.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include <functional>

namespace lumora::bench {

inline bool waitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return done();
}

}  // namespace lumora::bench
