// Entry of the web page reader's tests: the engine's schemes are registered before the
// application starts, as the program does.
#include "ai/import/url_source_importer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the test runner does while it loads) starts no engine.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The engine's sandbox cannot start as root; only the tests, never the program, turn it
    // off, and only then.
    if (geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    lumora::URLSourceImporter::registerSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
