// Runs the main thread's events until a condition holds or time runs out, for tests of
// work that finishes later on the main thread.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace lumora::testing {

inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10'000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs events for a while, whatever happens.
inline void runEvents(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

}  // namespace lumora::testing
