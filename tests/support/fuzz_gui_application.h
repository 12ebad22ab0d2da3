// A GUI application for fuzz harnesses whose code reaches Qt's font database: made once, on
// the offscreen platform, at the first input. It is kept for the life of the process:
// destroying it while the process exits tears Qt down after its thread storage is gone.
#pragma once

#include <QGuiApplication>

#include <memory>

namespace lumora::testing {

inline void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "lumora-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* const application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv).release();
    }();
    (void)application;
}

}  // namespace lumora::testing
