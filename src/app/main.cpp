// Entry point of the Lumora program.
#include "ai/import/url_source_importer.h"
#include "app/document_controller.h"
#include "app/inspector_panes.h"
#include "app/instance_channel.h"
#include "app/program_locale.h"
#include "app/resource_check.h"
#include "engine/native_media_playback.h"
#include "engine/renderer_media_resolution.h"
#include "platform/defaults.h"
#include "platform/resources.h"
#include "platform/secrets/libsecret_store.h"
#include "ui/controls/app_style.h"
#include "ui/window/document_chooser.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>

#include <algorithm>
#include <string_view>

namespace {

bool verifying(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument) == "--verify-native-resources";
    });
}

// The resource self-check draws a diagram off screen: no display is needed.
int verifyResources(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lumora"));
    lumora::NativeMediaSourceResolver::installInRenderer();
    return lumora::ResourceCheck::run(lumora::Resources::root());
}

}  // namespace

int main(int argc, char** argv) {
    // Before any player exists: the media backend is chosen once per process.
    lumora::NativeMediaPlayback::chooseBackend();
    if (verifying(argc, argv)) {
        return verifyResources(argc, argv);
    }
    // Web page import serves a saved page's embedded document from memory; the web engine
    // takes its schemes only before the application object exists.
    lumora::URLSourceImporter::registerSchemes();
    // The stage, the preview sheet and the presentation share GPU textures.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lumora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("studio.vellmark.lumora"));
    QStringList paths;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            paths << QFileInfo(argument).absoluteFilePath();
        }
    }
    // A running Lumora takes the files and raises its window; this start ends there.
    if (lumora::InstanceChannel::sendToRunning(paths)) {
        return 0;
    }

    // Slides drawn without prepared assets still find their local media.
    lumora::NativeMediaSourceResolver::installInRenderer();
    lumora::ui::applyAppStyle(application);
    lumora::installQtTranslations(application);
    // The desktop's icon of the program, the same picture as its launcher's.
    application.setWindowIcon(QIcon::fromTheme(
        QStringLiteral("studio.vellmark.lumora"),
        QIcon(lumora::Resources::path(QStringLiteral("icons/studio.vellmark.lumora.svg")))));

    lumora::SettingsDefaults defaults;
    lumora::DialogChooser chooser;
    lumora::DocumentController::Environment environment;
    environment.defaults = &defaults;
    environment.secrets = std::make_shared<lumora::LibsecretStore>();
    environment.chooser = &chooser;
    environment.panes = lumora::inspectorPanes(&chooser);
    lumora::DocumentController controller(std::move(environment));
    lumora::InstanceChannel channel(
        [&controller](const QStringList& opened) { controller.handOver(opened); });
    // The desktop session is ending (a logout): the questions of Sair, when the session
    // manager lets the program ask; "Cancelar" refuses the logout. Without leave to ask, the
    // open documents are recorded as at any quit.
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, &controller,
        [&controller](QSessionManager& manager) {
            if (!manager.allowsInteraction()) {
                controller.record();
                return;
            }
            const bool closed = controller.closeAllAndQuit();
            manager.release();
            if (!closed) {
                manager.cancel();
            }
        },
        Qt::DirectConnection);
    channel.listen();
    controller.start(paths);
    return application.exec();
}
