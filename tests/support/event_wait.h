// Waiting in tests for work that answers through the event loop (pool tasks posting back to
// the main thread, network replies): runs the loop until a condition holds.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace lumora::testing {

// True once `done` holds; false when it still does not after `milliseconds`.
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 10'000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

}  // namespace lumora::testing
