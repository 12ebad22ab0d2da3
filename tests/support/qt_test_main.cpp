// Test entry for code that needs a Qt GUI application: fonts, images, painting. With
// LUMORA_TEST_WIDGETS it starts a QApplication, for controls, panes and windows.
#ifdef LUMORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The test runner sets the platform; a test started by hand runs headless too.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Every OpenGL context of the program shares textures with the views' contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TestApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
