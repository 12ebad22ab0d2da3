#include "platform/resolved_path.h"

#include <QDir>
#include <QFileInfo>

namespace lumora {

QString resolvedPath(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (true) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty()) {
            return rest.isEmpty() ? canonical
                                  : QDir::cleanPath(canonical + QLatin1Char('/') + rest);
        }
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            return QDir::cleanPath(existing +
                                   (rest.isEmpty() ? QString() : QLatin1Char('/') + rest));
        }
        const QString name = existing.mid(slash + 1);
        rest = rest.isEmpty() ? name : name + QLatin1Char('/') + rest;
        existing = existing.left(slash);
    }
}

bool isInsideFolder(const QString& path, const QString& root) {
    QString base = resolvedPath(root);
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    return resolvedPath(path).startsWith(base);
}

}  // namespace lumora
