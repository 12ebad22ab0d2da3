#include "platform/app_support.h"

#include <QDir>
#include <QStandardPaths>

namespace lumora {

QString AppSupport::folder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = base + "/Lumora/";
    QDir().mkpath(folder);
    return folder;
}

QString AppSupport::path(const QString& relativePath) { return folder() + relativePath; }

}  // namespace lumora
