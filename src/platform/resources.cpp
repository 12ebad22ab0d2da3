#include "platform/resources.h"

#include <QDir>
#include <QFileInfo>

namespace lumora {

namespace {

QString locateRoot() {
    const QString fromEnvironment = qEnvironmentVariable("LUMORA_RESOURCES");
    if (!fromEnvironment.isEmpty()) {
        return QDir(fromEnvironment).absolutePath();
    }
    const QString installed = QStringLiteral(LUMORA_INSTALLED_RESOURCES);
    if (QFileInfo::exists(installed + "/Examples/LumoraBlank.md")) {
        return installed;
    }
    return QStringLiteral(LUMORA_SOURCE_RESOURCES);
}

}  // namespace

const QString& Resources::root() {
    static const QString root = locateRoot();
    return root;
}

QString Resources::previews() { return root() + "/Previews"; }

QString Resources::path(const QString& relativePath) { return root() + "/" + relativePath; }

}  // namespace lumora
