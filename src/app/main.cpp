// Entry point of the Lumora program.
#include "app/resource_check.h"
#include "engine/native_media_playback.h"
#include "engine/renderer_media_resolution.h"
#include "platform/resources.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Before any player exists: the media backend is chosen once per process.
    lumora::NativeMediaPlayback::chooseBackend();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lumora"));
    // Slides drawn without prepared assets still find their local media.
    lumora::NativeMediaSourceResolver::installInRenderer();

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--verify-native-resources"))) {
        return lumora::ResourceCheck::run(lumora::Resources::root());
    }

    // The document window is not part of this build yet: the program checks its resources.
    QTextStream(stdout) << "Lumora: a janela de documentos ainda não está disponível nesta "
                           "versão; executando a verificação de recursos.\n";
    return lumora::ResourceCheck::run(lumora::Resources::root());
}
