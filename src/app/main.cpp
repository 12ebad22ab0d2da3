// Entry point of the Lumora program.
#include "app/resource_check.h"
#include "engine/native_media_playback.h"
#include "engine/renderer_diagram_drawing.h"
#include "engine/renderer_media_resolution.h"
#include "platform/resources.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <string_view>

int main(int argc, char** argv) {
    // Before any player exists: the media backend is chosen once per process.
    lumora::NativeMediaPlayback::chooseBackend();
    const bool verifying = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument) == "--verify-native-resources";
    });
    // This build opens no window yet: the self-check draws a diagram off screen, so it needs
    // no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lumora"));
    // Slides drawn without prepared assets still find their local media.
    lumora::NativeMediaSourceResolver::installInRenderer();
    // Slides draw their diagrams through the diagram engine.
    lumora::NativeDiagramDrawing::installInRenderer();

    if (verifying) {
        return lumora::ResourceCheck::run(lumora::Resources::root());
    }

    // The document window is not part of this build yet: the program checks its resources.
    QTextStream(stdout) << "Lumora: a janela de documentos ainda não está disponível nesta "
                           "versão; executando a verificação de recursos.\n";
    return lumora::ResourceCheck::run(lumora::Resources::root());
}
